/*
 * Sends text through the C library's streams, flushing after each write because a pipe or file is
 * normally fully buffered.
 */
#include <cstdio>

#include "console.hpp"

namespace tarnelo {
namespace {

void writeTo(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

}  // namespace

void writeStandardOutput(std::string_view text) { writeTo(stdout, text); }
void writeStandardError(std::string_view text) { writeTo(stderr, text); }

}  // namespace tarnelo
