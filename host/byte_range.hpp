// The Range request header ("bytes=0-99,-500"), read against a body of known size.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tarnelo {

struct ByteRange {
  std::uint64_t first;
  std::uint64_t last;  // inclusive
  std::uint64_t length() const { return last - first + 1; }
};

struct RangeRequest {
  enum class Kind {
    kWhole,          // no usable Range header: answer with the whole body
    kUnsatisfiable,  // every range lies outside the body: 416
    kParts,          // 206 with these ranges, clamped to the body
  };
  Kind kind = Kind::kWhole;
  std::vector<ByteRange> parts;
};

// A header that is malformed, in another unit, or asks for more bytes in total than the body
// holds (overlapping ranges) is ignored, as HTTP allows; the whole body is sent instead.
RangeRequest parseRange(std::string_view header, std::uint64_t size);

}  // namespace tarnelo
