#include "fatal.hpp"

#include <cstdlib>

#include "console.hpp"
#include "fatal_notice.hpp"
#include "fatal_texts.hpp"

namespace tarnelo {

std::string fatalLine(const std::tm& localTime, std::string_view text) {
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M:%S ", &localTime);
  return stamp + std::string(text) + "\n";
}

void fatal(std::string_view text, std::string_view reason) {
  const std::time_t now = std::time(nullptr);
  // Only this thread reads the clock as local time, so the shared buffer is safe here.
  writeStandardError(fatalLine(*std::localtime(&now), text));
  showFatalNotice(std::string(kCannotStartNotice) + std::string(reason));
  // Connection threads may still run: end without running destructors under them.
  std::_Exit(1);
}

void fatal(std::string_view text) { fatal(text, text); }

}  // namespace tarnelo
