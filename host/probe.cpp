#include "probe.hpp"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "settings.hpp"

namespace tarnelo {

bool anotherInstanceAnswers() {
  namespace asio = boost::asio;
  asio::io_context io;
  asio::ip::tcp::socket socket(io);
  bool connected = false;
  const asio::ip::tcp::endpoint address(asio::ip::make_address(kAddress), kPort);
  socket.async_connect(address,
                       [&](const boost::system::error_code& error) { connected = !error; });
  // Returns when the attempt ends or the time-out passes, whichever comes first.
  io.run_for(kProbeTimeout);
  return connected;
}

}  // namespace tarnelo
