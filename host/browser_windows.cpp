// Windows: `rundll32 url.dll,FileProtocolHandler URL` opens the default browser.
#include <windows.h>

#include <string>

#include "browser.hpp"

namespace tarnelo {

void openBrowser(const std::string& url) {
  // The URL is ASCII, so widening is a plain copy.
  std::wstring commandLine = L"rundll32 url.dll,FileProtocolHandler ";
  commandLine.append(url.begin(), url.end());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                     &startup, &process)) {
    // Closing the handles lets the system forget the child; we never wait for it.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

}  // namespace tarnelo
