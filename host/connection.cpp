/*
 * Runs the read, route and write loop of a client connection. Beast parses a request within the
 * size limits, the router turns it into a Reply, and write() sends that as an HTTP message. A
 * failed read leaves the loop through refusal(), which picks an error answer or silence. A failed
 * write, or a request that does not keep the connection alive, ends the loop too.
 */
#include "connection.hpp"

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/span_body.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <optional>
#include <thread>

#include "settings.hpp"

namespace tarnelo {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using boost::system::error_code;
using tcp = asio::ip::tcp;

constexpr unsigned kHttp11 = 11;

// The answer to a request the parser refused, or nothing when the connection just ends.
std::optional<Reply> refusal(const error_code& error,
                             const http::request_parser<http::string_body>& parser) {
  if (error == http::error::header_limit) {
    // With no target read, the request line itself did not end within the limit.
    return parser.get().target().empty() ? textReply(414, "414 URI Too Long")
                                         : textReply(431, "431 Request Header Fields Too Large");
  }
  if (error == http::error::body_limit) return textReply(413, "413 Request Entity Too Large");
  // Only errors of Beast's HTTP category blame the request; a reset or other socket error gets no
  // answer. End of stream and a message cut short share that category but mean the client stopped
  // sending.
  const bool refusedByParser = error.category() == http::make_error_code(http::error{}).category();
  if (refusedByParser && error != http::error::end_of_stream &&
      error != http::error::partial_message) {
    return textReply(400, "400 Bad Request");
  }
  return std::nullopt;
}

void write(tcp::socket& socket, const Reply& reply, unsigned version, bool keepAlive,
           bool headersOnly, error_code& error) {
  http::response<http::span_body<const char>> response(static_cast<http::status>(reply.status),
                                                       version);
  for (const auto& [name, value] : reply.headers) response.set(name, value);
  const std::string_view body = reply.body();
  // Taken from the full body even for HEAD, which announces the length without the bytes. The
  // response only points at the reply's body, so the reply must outlive this blocking write.
  response.content_length(body.size());
  if (!headersOnly) response.body() = {body.data(), body.size()};
  response.keep_alive(keepAlive);
  http::write(socket, response, error);
}

}  // namespace

void serveConnection(tcp::socket socket, const Router& router) {
  // Kept across requests: bytes read past the end of one request are the start of the next.
  boost::beast::flat_buffer received;
  error_code error;
  while (!error) {
    http::request_parser<http::string_body> parser;
    parser.header_limit(kHeaderLimit);
    parser.body_limit(kBodyLimit);
    http::read(socket, received, parser, error);
    if (error) {
      if (const auto reply = refusal(error, parser)) {
        write(socket, *reply, kHttp11, false, false, error);
        // Closing with request bytes still unread could make TCP reset the connection and lose the
        // answer, so sending ends first and the close waits.
        socket.shutdown(tcp::socket::shutdown_send, error);
        std::this_thread::sleep_for(kRefusalLinger);
      }
      return;
    }
    const auto& request = parser.get();
    const auto range = request.find(http::field::range);
    const Reply reply = router.handle({request.method_string(), request.target(),
                                       range == request.end() ? std::string_view() : range->value(),
                                       request.find(http::field::if_range) != request.end()});
    const bool keepAlive = request.keep_alive();
    write(socket, reply, request.version(), keepAlive, request.method() == http::verb::head, error);
    if (!keepAlive) break;
  }
  socket.shutdown(tcp::socket::shutdown_send, error);
}

}  // namespace tarnelo
