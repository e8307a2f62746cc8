/*
 * Starts a program with its output sent to files in a private folder, then follows it by polling:
 * output by reading the files again, the end by a non-blocking waitpid. The exit status is stored
 * once the program has been reaped, and the waiting and killing methods rely on it to leave the
 * process id alone from then on.
 */
#include "process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace tarnelo::test {
namespace {

// Copies this process's environment with the prefix set before PATH: "PATH=/usr/bin" and prefix
// "/tmp/x" give "PATH=/tmp/x:/usr/bin".
std::vector<std::string> environmentFor(const Launch& launch) {
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable = *entry;
    if (variable.rfind("PATH=", 0) == 0 && !launch.pathPrefix.empty()) {
      env.push_back("PATH=" + launch.pathPrefix + ":" + variable.substr(5));
    } else {
      env.push_back(variable);
    }
  }
  env.insert(env.end(), launch.extraEnv.begin(), launch.extraEnv.end());
  return env;
}

// The pointers lead into the strings' own buffers, so `texts` must outlive them unchanged. The
// closing null marks the end of the list for posix_spawnp.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

Process::Process(const Launch& launch) {
  std::vector<std::string> argv = launch.argv;
  std::vector<std::string> env = environmentFor(launch);
  const std::string out = (dir_.path() / "stdout").string();
  const std::string err = (dir_.path() / "stderr").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // The program is looked up on this process's PATH, not on the one built for the child. Both
  // temporary pointer lists live until the call returns.
  const int failed = posix_spawnp(&pid_, argv[0].c_str(), &actions, nullptr,
                                  pointersTo(argv).data(), pointersTo(env).data());
  posix_spawn_file_actions_destroy(&actions);
  // Throwing from the constructor skips the destructor, so kill() never runs without a started
  // program.
  if (failed) throw std::runtime_error("cannot start " + argv[0]);
}

Process::~Process() { kill(); }

std::string Process::out() const { return readFile(dir_.path() / "stdout"); }
std::string Process::err() const { return readFile(dir_.path() / "stderr"); }

bool Process::waitForOutput(const std::string& text, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (out().find(text) == std::string::npos) {
    if (waitForExit(std::chrono::milliseconds(0)) || std::chrono::steady_clock::now() > deadline) {
      // Read once more, as the text may have been written between the last look and the program's
      // end.
      return out().find(text) != std::string::npos;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// A limit of 0 still checks once, which waitForOutput uses as a plain "has it ended?".
std::optional<int> Process::waitForExit(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!status_) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // An exit code is kept as it is; death by a signal becomes 128 plus its number, so SIGKILL
      // (9) gives 137.
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return status_;
}

void Process::kill() {
  // After reaping, the system may give the id to another process, which must not be signalled.
  if (status_) return;
  ::kill(pid_, SIGKILL);
  waitForExit(std::chrono::seconds(10));
}

int Process::zombieChildren() const {
  int zombies = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    // /proc/<pid>/stat: "pid (name) state ppid ..."; the name may hold blanks.
    const std::string stat = readFile(entry.path() / "stat");
    const std::size_t close = stat.rfind(')');
    // Skips entries without a readable stat, such as plain files in /proc or a process that has
    // just gone.
    if (close == std::string::npos || close + 4 > stat.size()) continue;
    // Counted from the last ')', since a name may hold one too: in "12 (a) b) Z 7" the state is
    // two characters on and the parent's id four.
    const char state = stat[close + 2];
    const pid_t parent = static_cast<pid_t>(std::atol(stat.c_str() + close + 4));
    if (parent == pid_ && state == 'Z') ++zombies;
  }
  return zombies;
}

}  // namespace tarnelo::test
