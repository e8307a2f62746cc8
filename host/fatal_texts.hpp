// What a fatal stop says. The line on standard error is English, like the system's own error
// texts in it; the person at the screen of a system without a console reads Persian.
#pragma once

#include <string_view>

namespace tarnelo {

// Our port answers, but not as a Tarnelo host.
inline constexpr std::string_view kPortTakenLine = "port 48115 is used by another program";

// The notice is this lead-in, then the reason; the lead-in holds a zero-width non-joiner.
inline constexpr std::string_view kCannotStartNotice =
    "Tarnelo نمی‌تواند شروع شود: ";
inline constexpr std::string_view kPortTakenNotice = "درگاه ۴۸۱۱۵ در اختیار برنامه دیگری است.";

}  // namespace tarnelo
