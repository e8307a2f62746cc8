/*
 * Answers on the port from a background thread, through a chain of asynchronous steps: an accept
 * starts one read and queues the next accept, and the read starts the write. Each handler captures
 * shared pointers to what it uses.
 */
#include "foreign_server.hpp"

#include <array>
#include <boost/asio/write.hpp>

namespace tarnelo::test {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// The acceptor reuses the address, so connections of earlier tests in TIME_WAIT do not block it.
ForeignServer::ForeignServer(std::string answer)
    : answer_(std::move(answer)), acceptor_(io_, {asio::ip::make_address("127.0.0.1"), 48115}) {
  // Queued before the thread starts, because run() returns at once when it has no work.
  acceptNext();
  thread_ = std::thread([this] { io_.run(); });
}

ForeignServer::~ForeignServer() {
  io_.stop();
  // The handlers use the members through `this`, so the thread must end before they are destroyed.
  thread_.join();
}

void ForeignServer::acceptNext() {
  auto socket = std::make_shared<tcp::socket>(io_);
  acceptor_.async_accept(*socket, [this, socket](const boost::system::error_code& error) {
    if (error) return;
    connections_.push_back(socket);
    auto request = std::make_shared<std::array<char, 4096>>();
    socket->async_read_some(asio::buffer(*request),
                            [this, socket, request](const boost::system::error_code&, std::size_t) {
                              if (answer_.empty()) return;
                              asio::async_write(
                                  *socket, asio::buffer(answer_),
                                  [](const boost::system::error_code&, std::size_t) {});
                            });
    acceptNext();
  });
}

}  // namespace tarnelo::test
