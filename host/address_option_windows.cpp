// Windows: SO_REUSEADDR would let another program take the port over, so the listener holds
// it exclusively instead; TIME_WAIT does not block a bind there.
#include <winsock2.h>

#include <boost/asio/detail/socket_option.hpp>

#include "address_option.hpp"

namespace tarnelo {

void claimAddress(boost::asio::ip::tcp::acceptor& acceptor, boost::system::error_code& error) {
  using ExclusiveAddressUse =
      boost::asio::detail::socket_option::boolean<SOL_SOCKET, SO_EXCLUSIVEADDRUSE>;
  acceptor.set_option(ExclusiveAddressUse(true), error);
}

}  // namespace tarnelo
