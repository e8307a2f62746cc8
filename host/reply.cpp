/*
 * Looks up headers and builds the two ready-made answers; neither sets `content`, so body() falls
 * back to `text`, which a redirect leaves empty.
 */
#include "reply.hpp"

namespace tarnelo {

// The first exact, case-sensitive match wins; the view points into this reply's own headers.
std::string_view Reply::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (key == name) return value;
  }
  return {};
}

Reply redirectReply(unsigned status, std::string location) {
  Reply reply;
  reply.status = status;
  reply.headers.emplace_back("Location", std::move(location));
  return reply;
}

Reply textReply(unsigned status, std::string text) {
  Reply reply;
  reply.status = status;
  reply.headers.emplace_back("Content-Type", "text/plain; charset=utf-8");
  reply.headers.emplace_back("X-Content-Type-Options", "nosniff");
  reply.text = std::move(text);
  return reply;
}

}  // namespace tarnelo
