// Windows: the GUI executable has no console, so nobody sees standard error; a message box,
// right to left for the Persian text, says why the host stopped.
#include <windows.h>

#include <string>

#include "fatal_notice.hpp"

namespace tarnelo {
namespace {

constexpr const wchar_t* kTitle = L"Tarnelo";

std::wstring wide(std::string_view utf8) {
  const int size = static_cast<int>(utf8.size());
  std::wstring text(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), static_cast<int>(text.size()));
  return text;
}

}  // namespace

void showFatalNotice(std::string_view text) {
  MessageBoxW(nullptr, wide(text).c_str(), kTitle, MB_OK | MB_ICONERROR | MB_RIGHT | MB_RTLREADING);
}

}  // namespace tarnelo
