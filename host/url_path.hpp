// Request paths: decoding, the clean form the router redirects to, and escaping for headers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnelo {

// Decodes %XX escapes; nullopt when an escape is malformed.
std::optional<std::string> percentDecode(std::string_view raw);

// The path with "." and ".." segments resolved and doubled slashes removed; always absolute,
// and a trailing slash is kept.
std::string cleanPath(std::string_view path);

// Escapes a decoded path for a Location header: bytes outside the path characters become %XX.
std::string escapePath(std::string_view path);

}  // namespace tarnelo
