// Opens a URL in the user's default browser.
#pragma once

#include <string>

namespace tarnelo {

// Starts the system's opener on `url` and returns at once: it never waits for the opener and
// ignores every failure (opener missing, start refused).
void openBrowser(const std::string& url);

}  // namespace tarnelo
