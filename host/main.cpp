// Tarnelo's host: serves the compiled-in page on the fixed address and opens the browser on
// it. A second start hands over to the instance already serving.
#include <exception>
#include <thread>

#include "browser.hpp"
#include "console.hpp"
#include "fatal.hpp"
#include "file_tree.hpp"
#include "http_server.hpp"
#include "probe.hpp"
#include "router.hpp"
#include "settings.hpp"
#include "static_files.hpp"

int main() {
  using namespace tarnelo;
  if (anotherInstanceAnswers()) {
    openBrowser(kRootUrl);
    return 0;
  }
  try {
    const Router router(StaticFiles(compiledInFiles().subTree("web")));
    HttpServer server;
    writeStandardOutput(kBanner);
    // The listener is open, so the browser's first request waits in its queue if need be.
    std::thread([] {
      std::this_thread::sleep_for(kBrowserDelay);
      openBrowser(kRootUrl);
    }).detach();
    fatal(server.serve(router));
  } catch (const std::exception& error) {
    fatal(error.what());
  }
}
