// A small HTTP client for talking to the host on its fixed address.
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace tarnelo::test {

struct Response {
  unsigned status = 0;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // The value of the named header (any case), or "" when absent.
  std::string header(const std::string& name) const;
  bool has(const std::string& name) const;
};

using Headers = std::vector<std::pair<std::string, std::string>>;

// One request on a fresh connection. Throws if no answer comes within the time-out.
Response fetch(const std::string& method, const std::string& target, const Headers& headers = {},
               std::chrono::seconds timeout = std::chrono::seconds(10));

// A connection whose reads and writes give up after `timeout`.
boost::asio::ip::tcp::socket connectToHost(boost::asio::io_context& io,
                                           std::chrono::seconds timeout);

// Sends `bytes` as they are and returns everything that comes back until the host closes the
// connection or the time-out passes.
std::string exchangeRaw(const std::string& bytes,
                        std::chrono::seconds timeout = std::chrono::seconds(10));

}  // namespace tarnelo::test
