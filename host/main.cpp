// Tarnelo's host: serves the compiled-in page on the fixed address and opens the browser on
// it. A second start hands over to the instance already serving, and never to another program
// that holds the port.
#include <exception>
#include <thread>

#include "browser.hpp"
#include "console.hpp"
#include "fatal.hpp"
#include "fatal_texts.hpp"
#include "file_tree.hpp"
#include "http_server.hpp"
#include "probe.hpp"
#include "router.hpp"
#include "settings.hpp"
#include "static_files.hpp"

int main() {
  using namespace tarnelo;
  switch (whoHoldsThePort()) {
    case PortHolder::instance:
      openBrowser(kRootUrl);
      return 0;
    case PortHolder::anotherProgram:
      fatal(kPortTakenLine, kPortTakenNotice);
    case PortHolder::nobody:
      break;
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
  } catch (const ListenError& error) {
    fatal(error.what(), error.reason());
  } catch (const std::exception& error) {
    fatal(error.what());
  }
}
