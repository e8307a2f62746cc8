/*
 * Talks to the host over blocking sockets, at two levels. One path builds a proper request and
 * parses the answer into a Response; the other sends raw bytes and collects raw bytes, for input
 * that an HTTP library would not produce. Both open their own connection through connectToHost and
 * drop it on return.
 */
#include "http_client.hpp"

#include <strings.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

namespace tarnelo::test {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;

std::string Response::header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
  }
  // An empty value looks the same as an absent header here; has() tells them apart.
  return "";
}

bool Response::has(const std::string& name) const {
  for (const auto& entry : headers) {
    if (strcasecmp(entry.first.c_str(), name.c_str()) == 0) return true;
  }
  return false;
}

tcp::socket connectToHost(asio::io_context& io, std::chrono::seconds timeout) {
  tcp::socket socket(io);
  socket.connect({asio::ip::make_address("127.0.0.1"), 48115});
  timeval limit{static_cast<time_t>(timeout.count()), 0};
  setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  setsockopt(socket.native_handle(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  return socket;
}

Response fetch(const std::string& method, const std::string& target, const Headers& headers,
               std::chrono::seconds timeout) {
  asio::io_context io;
  tcp::socket socket = connectToHost(io, timeout);
  http::request<http::empty_body> request;
  request.method_string(method);
  request.target(target);
  request.version(11);
  request.set(http::field::host, "127.0.0.1:48115");
  // set() replaces a field of the same name, so a caller can override Host, and of repeated names
  // in `headers` only the last is sent.
  for (const auto& [name, value] : headers) request.set(name, value);
  http::write(socket, request);

  boost::beast::flat_buffer buffer;
  http::response_parser<http::string_body> parser;
  // An answer with a body above 64 MiB makes the read throw.
  parser.body_limit(64 * 1024 * 1024);
  parser.skip(method == "HEAD");  // the answer to HEAD announces a body it does not carry
  http::read(socket, buffer, parser);
  Response response;
  response.status = parser.get().result_int();
  // Repeated fields stay separate entries in the order received, so header() finds the first of
  // them.
  for (const auto& field : parser.get()) {
    response.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
  }
  response.body = parser.get().body();
  return response;
}

std::string exchangeRaw(const std::string& bytes, std::chrono::seconds timeout) {
  asio::io_context io;
  tcp::socket socket = connectToHost(io, timeout);
  boost::system::error_code error;
  // A failed write does not throw: the host may answer and close before it has taken all the
  // bytes, and that answer is still to be read.
  asio::write(socket, asio::buffer(bytes), error);
  std::string received;
  char chunk[4096];
  while (true) {
    const std::size_t n = socket.read_some(asio::buffer(chunk), error);
    // Appended before the error is looked at; on an error n is 0, and what came earlier is still
    // returned.
    received.append(chunk, n);
    if (error) break;
  }
  return received;
}

}  // namespace tarnelo::test
