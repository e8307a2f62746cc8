// The listener on the fixed address; each accepted connection is served on a thread of its own.
#pragma once

#include <memory>
#include <string>

#include "router.hpp"

namespace tarnelo {

class HttpServer {
 public:
  // Opens the listener. Throws std::runtime_error naming the operation, protocol, address and
  // the system's reason, e.g. "listen tcp 127.0.0.1:48115: bind: Address already in use".
  HttpServer();
  ~HttpServer();

  // Accepts connections until accepting fails for good; returns that failure's text.
  std::string serve(const Router& router);

 private:
  struct Listener;
  std::unique_ptr<Listener> listener_;
};

}  // namespace tarnelo
