// A start-up or serving failure ends the process with one time-stamped line.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace tarnelo {

// "YYYY/MM/DD HH:MM:SS text\n" for a broken-down local time.
std::string fatalLine(const std::tm& localTime, std::string_view text);

// Writes the line for now to standard error, shows the person at the screen the lead-in and
// `reason` where nobody sees standard error, and exits with status 1.
[[noreturn]] void fatal(std::string_view text, std::string_view reason);
// The same with the error's text as the reason.
[[noreturn]] void fatal(std::string_view text);

}  // namespace tarnelo
