// POSIX: SO_REUSEADDR only lets a new listener bind past connections in TIME_WAIT.
// SO_REUSEPORT is never set.
#include "address_option.hpp"

namespace tarnelo {

void claimAddress(boost::asio::ip::tcp::acceptor& acceptor, boost::system::error_code& error) {
  acceptor.set_option(boost::asio::socket_base::reuse_address(true), error);
}

}  // namespace tarnelo
