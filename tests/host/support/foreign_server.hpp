// Another program on the host's port: it accepts every connection, reads what comes, sends its
// own fixed answer (or nothing at all), and keeps each connection open until it is destroyed.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace tarnelo::test {

class ForeignServer {
 public:
  explicit ForeignServer(std::string answer);
  ~ForeignServer();
  ForeignServer(const ForeignServer&) = delete;
  ForeignServer& operator=(const ForeignServer&) = delete;

 private:
  void acceptNext();

  std::string answer_;
  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  std::vector<std::shared_ptr<boost::asio::ip::tcp::socket>> connections_;
  std::thread thread_;
};

}  // namespace tarnelo::test
