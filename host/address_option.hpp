// How the listener claims its address on each system.
#pragma once

#include <boost/asio/ip/tcp.hpp>

namespace tarnelo {

// Lets a restart bind while old connections linger, yet never lets two listeners share the
// port: a second instance must fail to listen.
void claimAddress(boost::asio::ip::tcp::acceptor& acceptor, boost::system::error_code& error);

}  // namespace tarnelo
