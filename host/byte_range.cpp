/*
 * Turns a Range header into a list of inclusive byte ranges, or into a verdict to ignore it.
 * parseRange checks the unit, cuts the rest at its commas and hands each piece to readElement,
 * which reports separately whether the piece is well formed and whether it touches the body. The
 * first flag decides whether the header counts at all, the second whether this one piece is kept.
 */
#include "byte_range.hpp"

#include <optional>

namespace tarnelo {
namespace {

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::optional<std::uint64_t> parseNumber(std::string_view digits) {
  // Up to 18 digits stay below 10^18, so the value cannot overflow 64 bits; a longer number makes
  // its element malformed.
  if (digits.empty() || digits.size() > 18) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

bool startsWithBytesUnit(std::string_view header) {
  static constexpr std::string_view kUnit = "bytes=";
  if (header.size() < kUnit.size()) return false;
  for (std::size_t i = 0; i < kUnit.size(); ++i) {
    const char c = header[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kUnit[i]) return false;
  }
  return true;
}

struct Element {
  bool valid = false;
  bool satisfiable = false;
  ByteRange range{0, 0};
};

// One "first-last", "first-" or "-suffix" element, clamped to the body.
Element readElement(std::string_view element, std::uint64_t size) {
  Element result;
  const std::size_t dash = element.find('-');
  if (dash == std::string_view::npos) return result;
  const std::string_view firstText = trim(element.substr(0, dash));
  const std::string_view lastText = trim(element.substr(dash + 1));
  if (firstText.empty()) {
    const auto suffix = parseNumber(lastText);
    if (!suffix) return result;
    result.valid = true;
    result.satisfiable = *suffix > 0 && size > 0;
    if (result.satisfiable) {
      // A suffix longer than the body means all of it: "-500" of 200 bytes gives 0-199, of 2000
      // bytes 1500-1999.
      const std::uint64_t length = *suffix < size ? *suffix : size;
      result.range = {size - length, size - 1};
    }
    return result;
  }
  const auto first = parseNumber(firstText);
  if (!first) return result;
  std::uint64_t last = size == 0 ? 0 : size - 1;
  if (!lastText.empty()) {
    const auto asked = parseNumber(lastText);
    if (!asked || *asked < *first) return result;
    if (*asked < last) last = *asked;
  }
  result.valid = true;
  // "150-" on 100 bytes is well formed but leaves the range {150, 99}, whose length() would wrap
  // around; the caller must check this flag before using the range.
  result.satisfiable = *first < size;
  result.range = {*first, last};
  return result;
}

}  // namespace

RangeRequest parseRange(std::string_view header, std::uint64_t size) {
  const RangeRequest whole;
  if (!startsWithBytesUnit(header)) return whole;
  std::string_view list = header.substr(6);

  RangeRequest request;
  bool anyElement = false;
  std::uint64_t total = 0;
  while (true) {
    const std::size_t comma = list.find(',');
    const std::string_view element = trim(list.substr(0, comma));
    if (!element.empty()) {
      anyElement = true;
      const auto part = readElement(element, size);
      if (!part.valid) return whole;
      if (part.satisfiable) {
        request.parts.push_back(part.range);
        total += part.range.length();
      }
    }
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  if (!anyElement) return whole;
  if (request.parts.empty()) {
    request.kind = RangeRequest::Kind::kUnsatisfiable;
    return request;
  }
  // "0-59,40-99" on 100 bytes adds up to 120, so the ranges are dropped and the whole body is
  // sent.
  if (total > size) return whole;
  request.kind = RangeRequest::Kind::kParts;
  return request;
}

}  // namespace tarnelo
