// An answer as the router decides it, apart from how it is written to the connection.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnelo {

struct Reply {
  unsigned status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string text;          // a body composed for this answer
  std::string_view content;  // or a body served straight from the compiled-in files

  std::string_view body() const { return content.data() != nullptr ? content : text; }
  std::string_view header(std::string_view name) const;
};

Reply redirectReply(unsigned status, std::string location);
// A short plain-text answer, e.g. 404 "404 page not found".
Reply textReply(unsigned status, std::string text);

}  // namespace tarnelo
