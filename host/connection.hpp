// One client connection: requests are read and answered in turn until either side closes.
#pragma once

#include <boost/asio/ip/tcp.hpp>

#include "router.hpp"

namespace tarnelo {

// Blocks on the connection; runs on a thread of its own, so a stalled client holds up only
// itself.
void serveConnection(boost::asio::ip::tcp::socket socket, const Router& router);

}  // namespace tarnelo
