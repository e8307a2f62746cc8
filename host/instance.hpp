// How a running host makes itself known: one fixed route whose answer a second start checks
// before it hands over, so that another program on our port is never taken for us.
#pragma once

#include <string_view>

#include "reply.hpp"

namespace tarnelo {

inline constexpr std::string_view kInstancePath = "/__instance";
inline constexpr std::string_view kInstanceHeader = "X-Tarnelo-Instance";

// The application's name and version, from fixed values alone: no page file, no user data.
Reply instanceReply();

// True for the answer of a Tarnelo host of any version: an older or newer one serves the same
// origin, so the shop's data is there too.
bool isInstanceAnswer(unsigned status, std::string_view instanceHeader, std::string_view body);

}  // namespace tarnelo
