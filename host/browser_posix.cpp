// POSIX: `xdg-open URL` (macOS: `open URL`), found on PATH.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <system_error>
#include <thread>

#include "browser.hpp"

extern char** environ;

namespace tarnelo {
namespace {

#if defined(__APPLE__)
constexpr const char* kOpener = "open";
#else
constexpr const char* kOpener = "xdg-open";
#endif

// The opener may start a browser that lives on after us: it gets no standard streams of ours
// (a caller reading our output would wait for the browser) and none of our sockets (the
// browser would keep the port).
void detachFromUs(posix_spawn_file_actions_t* actions, posix_spawnattr_t* attributes) {
  posix_spawn_file_actions_addopen(actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(actions, 2, "/dev/null", O_WRONLY, 0);
#if defined(__APPLE__)
  posix_spawnattr_setflags(attributes, POSIX_SPAWN_CLOEXEC_DEFAULT);
#else
  (void)attributes;
  posix_spawn_file_actions_addclosefrom_np(actions, 3);
#endif
}

}  // namespace

void openBrowser(const std::string& url) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  detachFromUs(&actions, &attributes);
  std::string program = kOpener;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  const int failed = posix_spawnp(&child, kOpener, &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) return;
  // Reaped beside us, so a serving host leaves no zombie and the caller never waits.
  try {
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  } catch (const std::system_error&) {
  }
}

}  // namespace tarnelo
