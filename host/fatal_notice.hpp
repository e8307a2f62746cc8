// Where the executable has no console, a fatal stop is also shown to the person at the screen.
#pragma once

#include <string_view>

namespace tarnelo {

// Shows the UTF-8 text and returns once it is dismissed; does nothing where standard error is
// seen (a terminal, a log).
void showFatalNotice(std::string_view text);

}  // namespace tarnelo
