// Windows: the executable has no console, so standard output exists only when redirected.
// Writing the handle itself sends the bytes in binary form (the C runtime's text mode would
// turn "\n" into "\r\n") and quietly does nothing when there is no handle.
#include <windows.h>

#include "console.hpp"

namespace tarnelo {
namespace {

void writeTo(DWORD which, std::string_view text) {
  const HANDLE handle = GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace

void writeStandardOutput(std::string_view text) { writeTo(STD_OUTPUT_HANDLE, text); }
void writeStandardError(std::string_view text) { writeTo(STD_ERROR_HANDLE, text); }

}  // namespace tarnelo
