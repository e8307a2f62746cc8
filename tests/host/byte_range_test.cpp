#include "byte_range.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tarnelo {
namespace {

using Kind = RangeRequest::Kind;

// Renders the outcome compactly: "whole", "416", or "0-9,20-29".
std::string outcome(const RangeRequest& request) {
  if (request.kind == Kind::kWhole) return "whole";
  if (request.kind == Kind::kUnsatisfiable) return "416";
  std::string parts;
  for (const ByteRange& part : request.parts) {
    if (!parts.empty()) parts += ',';
    parts += std::to_string(part.first) + "-" + std::to_string(part.last);
  }
  return parts;
}

struct RangeCase {
  const char* header;
  std::uint64_t size;
  const char* expected;
};

TEST(ParseRange, ReadsEveryFormAgainstTheBodySize) {
  const RangeCase cases[] = {
      {"bytes=0-9", 100, "0-9"},
      {"bytes=90-", 100, "90-99"},
      {"bytes=-10", 100, "90-99"},
      {"bytes=-1000", 100, "0-99"},     // a suffix longer than the body is the whole body
      {"bytes=95-1000", 100, "95-99"},  // clamped at the end
      {"bytes=99-99", 100, "99-99"},
      {"BYTES=0-0", 100, "0-0"},
      {"bytes= 0-1 , 5-6", 100, "0-1,5-6"},
      {"bytes=0-1,,5-6", 100, "0-1,5-6"},
      {"bytes=100-", 100, "416"},
      {"bytes=100-200", 100, "416"},
      {"bytes=-0", 100, "416"},
      {"bytes=0-", 0, "416"},
      {"bytes=100-,200-300", 100, "416"},
      {"bytes=100-,0-4", 100, "0-4"},  // unsatisfiable parts are dropped
      {"bytes=9-0", 100, "whole"},     // malformed: ignored
      {"bytes=a-b", 100, "whole"},
      {"bytes=5", 100, "whole"},
      {"bytes=-", 100, "whole"},
      {"bytes=", 100, "whole"},
      {"bytes=0-9,x", 100, "whole"},
      {"items=0-9", 100, "whole"},
      {"bytes=99999999999999999999-", 100, "whole"},
      {"bytes=0-99,0-99", 100, "whole"},  // asks for more than the body holds
  };
  for (const RangeCase& c : cases) {
    EXPECT_EQ(outcome(parseRange(c.header, c.size)), c.expected) << c.header << " of " << c.size;
  }
}

}  // namespace
}  // namespace tarnelo
