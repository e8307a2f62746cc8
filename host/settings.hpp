// The host's fixed values: it reads no options, so everything it needs is here.
#pragma once

#include <chrono>

namespace tarnelo {

// The browser keeps the page's data per origin, so the address never changes.
inline constexpr const char* kAddress = "127.0.0.1";
inline constexpr unsigned short kPort = 48115;
inline constexpr const char* kAddressText = "127.0.0.1:48115";
inline constexpr const char* kRootUrl = "http://127.0.0.1:48115/";

inline constexpr std::chrono::milliseconds kProbeTimeout{250};
inline constexpr std::chrono::milliseconds kBrowserDelay{450};

inline constexpr const char* kBanner = "Tarnelo Professional v1.5.0\n";

}  // namespace tarnelo
