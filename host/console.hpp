// The host's two lines of output: the banner and the fatal line.
#pragma once

#include <string_view>

namespace tarnelo {

// Both write the bytes unchanged and at once: the stream may be a pipe or a file.
void writeStandardOutput(std::string_view text);
void writeStandardError(std::string_view text);

}  // namespace tarnelo
