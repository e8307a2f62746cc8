// POSIX: the host runs from a terminal or a launcher's log, which shows standard error.
#include "fatal_notice.hpp"

namespace tarnelo {

void showFatalNotice(std::string_view) {}

}  // namespace tarnelo
