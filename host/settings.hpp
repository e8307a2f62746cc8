// The host's fixed values: it reads no options, so everything it needs is here.
#pragma once

#include <chrono>
#include <cstdint>

#ifndef TARNELO_VERSION
#error "TARNELO_VERSION is set by the build, from package.json"
#endif

namespace tarnelo {

// The browser keeps the page's data per origin, so the address never changes.
inline constexpr const char* kAddress = "127.0.0.1";
inline constexpr unsigned short kPort = 48115;
inline constexpr const char* kAddressText = "127.0.0.1:48115";
inline constexpr const char* kRootUrl = "http://127.0.0.1:48115/";

// A second start connects within the probe time-out; the running instance's whole answer
// must then arrive within the answer limit, counted from the start of the probe.
inline constexpr std::chrono::milliseconds kProbeTimeout{250};
inline constexpr std::chrono::milliseconds kProbeAnswerLimit{500};
inline constexpr std::chrono::milliseconds kBrowserDelay{450};

inline constexpr const char* kBanner = "Tarnelo Professional v" TARNELO_VERSION "\n";

// Request limits: a request line longer than kHeaderLimit is answered 414, header fields past
// it 431, a body longer than kBodyLimit 413.
inline constexpr std::uint32_t kHeaderLimit = 8 * 1024;
inline constexpr std::uint64_t kBodyLimit = 1024 * 1024;

// After refusing a request the host stops sending and waits this long before closing: the
// client may still be sending, and closing at once would reset the connection and could destroy
// the answer before it is read.
inline constexpr std::chrono::milliseconds kRefusalLinger{500};

// When accepting fails for a passing reason, the next try waits this long, doubling on each
// failure up to the longest pause.
inline constexpr std::chrono::milliseconds kAcceptPause{5};
inline constexpr std::chrono::milliseconds kLongestAcceptPause{1000};

}  // namespace tarnelo
