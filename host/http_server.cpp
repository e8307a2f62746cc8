/*
 * Opens the listener step by step in the constructor, then serve() hands accepted sockets to
 * detached threads. check() turns the first failed step into a ListenError, so a constructed
 * HttpServer is already listening. The threads hold the router by reference and sockets tied to
 * the listener's io_context, so both must outlive them.
 */
#include "http_server.hpp"

#include <algorithm>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <chrono>
#include <system_error>
#include <thread>

#include "address_option.hpp"
#include "connection.hpp"
#include "settings.hpp"

namespace tarnelo {
namespace {

namespace asio = boost::asio;
using boost::system::error_code;
using tcp = asio::ip::tcp;

void check(const error_code& error, const char* step) {
  if (error) {
    throw ListenError(
        std::string("listen tcp ") + kAddressText + ": " + step + ": " + error.message(),
        error.message());
  }
}

// Failures that pass once the system has a moment (a client gave up, descriptors ran short).
bool passes(const error_code& error) {
  return error == asio::error::connection_aborted || error == asio::error::no_descriptors ||
         error == asio::error::no_buffer_space || error == asio::error::no_memory ||
         error == asio::error::interrupted || error == asio::error::try_again;
}

}  // namespace

// Member order matters: the acceptor uses `io`, so it is built after it and destroyed before it.
struct HttpServer::Listener {
  asio::io_context io;
  tcp::acceptor acceptor{io};
};

HttpServer::HttpServer() : listener_(std::make_unique<Listener>()) {
  tcp::acceptor& acceptor = listener_->acceptor;
  const tcp::endpoint address(asio::ip::make_address(kAddress), kPort);
  error_code error;
  acceptor.open(address.protocol(), error);
  check(error, "socket");
  // Has to come between open and bind: the option needs an open socket and governs the bind.
  claimAddress(acceptor, error);
  check(error, "setsockopt");
  acceptor.bind(address, error);
  check(error, "bind");
  acceptor.listen(asio::socket_base::max_listen_connections, error);
  check(error, "listen");
}

HttpServer::~HttpServer() = default;

std::string HttpServer::serve(const Router& router) {
  std::chrono::milliseconds pause = kAcceptPause;
  for (;;) {
    tcp::socket socket(listener_->io);
    error_code error;
    listener_->acceptor.accept(socket, error);
    if (error && passes(error)) {
      std::this_thread::sleep_for(pause);
      // The wait grows from p to 2p, 4p and so on up to the cap while failures last; a successful
      // accept resets it, so separate hiccups do not add up.
      pause = std::min(pause * 2, kLongestAcceptPause);
      continue;
    }
    if (error) return std::string("accept tcp ") + kAddressText + ": " + error.message();
    pause = kAcceptPause;
    try {
      std::thread(serveConnection, std::move(socket), std::cref(router)).detach();
    } catch (const std::system_error&) {
      // No thread to be had: this one connection is dropped (closed with the socket).
    }
  }
}

}  // namespace tarnelo
