#include "port_holder.hpp"

namespace tarnelo::test {

PortHolder::PortHolder() {
  namespace asio = boost::asio;
  socket_.open(asio::ip::tcp::v4());
  // Connections of earlier tests may linger on the port in TIME_WAIT: reusing the address gets
  // the holder past them, and dropping the option afterwards makes it hold the port against us.
  socket_.set_option(asio::socket_base::reuse_address(true));
  socket_.bind({asio::ip::make_address("127.0.0.1"), 48115});
  socket_.set_option(asio::socket_base::reuse_address(false));
}

}  // namespace tarnelo::test
