// Holds the host's port with a socket that is bound but never listens, as another program
// might: connecting to it is refused, and binding it fails.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "host_env.hpp"

namespace tarnelo::test {

class PortHolder {
 public:
  PortHolder();

 private:
  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor socket_{io_};
};

// The pattern of the fatal line for a failed listen: local date and time, then the error.
inline const std::string kListenFailureLine =
    kFatalStamp + R"(listen tcp 127\.0\.0\.1:48115: \w+: [^\r\n]+)";

}  // namespace tarnelo::test
