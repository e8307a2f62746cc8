// What the process-level tests are given by CTest, and the host's fixed facts they check.
#pragma once

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "temp_dir.hpp"

namespace tarnelo::test {

// The version comes from package.json, through the build.
inline const char* const kBanner = "Tarnelo Professional v" TARNELO_VERSION "\n";
inline const char* const kRootUrl = "http://127.0.0.1:48115/";

// The fatal line's local date and time, each field a group, and the blank after them.
inline const std::string kFatalStamp = R"((\d{4})/(\d\d)/(\d\d) (\d\d):(\d\d):(\d\d) )";
// The fatal line when our port answers as another program.
inline const std::string kPortTakenLine = kFatalStamp + "port 48115 is used by another program";

inline std::string requiredEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') throw std::runtime_error(std::string(name) + " is unset");
  return value;
}

}  // namespace tarnelo::test
