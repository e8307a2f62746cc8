/*
 * Probes the port in two timed stages on one io_context: connect, then send a GET and read the
 * answer. The handlers report through local flags, and the code after each run decides from them.
 * No connection means nobody; from then on, a failed send, a failed read or a late answer counts
 * as another program.
 */
#include "probe.hpp"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <chrono>
#include <cstdint>
#include <string>

#include "instance.hpp"
#include "settings.hpp"

namespace tarnelo {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using boost::system::error_code;
using tcp = asio::ip::tcp;

// Our answer is a few dozen bytes: anything much longer is not ours and is not read on.
constexpr std::uint32_t kAnswerHeaderLimit = 1024;
constexpr std::uint64_t kAnswerBodyLimit = 256;
constexpr unsigned kHttp11 = 11;

}  // namespace

PortHolder whoHoldsThePort() {
  const auto started = std::chrono::steady_clock::now();
  asio::io_context io;
  tcp::socket socket(io);
  bool connected = false;
  const tcp::endpoint address(asio::ip::make_address(kAddress), kPort);
  // Asynchronous because a blocking connect takes no time-out; `connected` stays false when the
  // attempt is refused or still pending.
  socket.async_connect(address, [&](const error_code& error) { connected = !error; });
  // Returns when the attempt ends or the time-out passes, whichever comes first.
  io.run_for(kProbeTimeout);
  if (!connected) return PortHolder::nobody;

  http::request<http::empty_body> request(http::verb::get, std::string(kInstancePath), kHttp11);
  request.set(http::field::host, kAddressText);
  // Makes the host's connection loop end after this answer instead of waiting for another request.
  request.keep_alive(false);
  boost::beast::flat_buffer received;
  http::response_parser<http::string_body> parser;
  parser.header_limit(kAnswerHeaderLimit);
  parser.body_limit(kAnswerBodyLimit);
  bool answered = false;
  http::async_write(socket, request, [&](const error_code& sendError, std::size_t) {
    if (sendError) return;
    http::async_read(socket, received, parser,
                     [&](const error_code& readError, std::size_t) { answered = !readError; });
  });
  // The finished connect left the context stopped; without restart() the next run would return at
  // once with nothing sent.
  io.restart();
  // Counted from the start of the probe, so time spent connecting shortens the time left for the
  // answer.
  io.run_until(started + kProbeAnswerLimit);
  if (!answered) return PortHolder::anotherProgram;
  const auto& answer = parser.get();
  const auto header = answer.find(kInstanceHeader);
  return isInstanceAnswer(answer.result_int(),
                          header == answer.end() ? std::string_view() : header->value(),
                          answer.body())
             ? PortHolder::instance
             : PortHolder::anotherProgram;
}

}  // namespace tarnelo
