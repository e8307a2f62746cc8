// The listener on the fixed address; each accepted connection is served on a thread of its own.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "router.hpp"

namespace tarnelo {

// The listener could not be opened. what() names the operation, protocol, address and the
// system's reason, e.g. "listen tcp 127.0.0.1:48115: bind: Address already in use"; reason()
// is the system's reason alone, for the person at the screen.
class ListenError : public std::runtime_error {
 public:
  ListenError(const std::string& text, std::string reason)
      : std::runtime_error(text), reason_(std::move(reason)) {}
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

class HttpServer {
 public:
  // Opens the listener; throws ListenError.
  HttpServer();
  ~HttpServer();

  // Accepts connections until accepting fails for good; returns that failure's text.
  std::string serve(const Router& router);

 private:
  struct Listener;
  std::unique_ptr<Listener> listener_;
};

}  // namespace tarnelo
