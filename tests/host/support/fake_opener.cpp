/*
 * Writes a small shell script into a private folder and turns the log it leaves behind back into
 * call records. The log file is the only link between the script's runs and the test, so waiting
 * for a call means reading the whole log again until it holds enough lines.
 */
#include "fake_opener.hpp"

#include <fstream>
#include <sstream>
#include <thread>

namespace tarnelo::test {

FakeOpener::FakeOpener() {
  const auto script = dir_.path() / "xdg-open";
  const auto log = dir_.path() / "calls.log";
  // One line per call: the number of inherited sockets, a tab, the arguments.
  std::ofstream(script) << "#!/bin/sh\n"
                        << "n=0; for f in /proc/$$/fd/*; do case \"$(readlink \"$f\")\" in "
                           "socket:*) n=$((n+1));; esac; done\n"
                        << "printf '%s\\t%s\\n' \"$n\" \"$*\" >> '" << log.string() << "'\n";
  // A newly written file has no execute permission, and a PATH search needs it.
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
}

std::vector<OpenerCall> FakeOpener::calls() const {
  std::vector<OpenerCall> calls;
  // Before the first call there is no log; readFile then gives "" and the result is empty.
  std::istringstream lines(readFile(dir_.path() / "calls.log"));
  for (std::string line; std::getline(lines, line);) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    calls.push_back({line.substr(tab + 1), std::stoi(line.substr(0, tab))});
  }
  return calls;
}

std::vector<OpenerCall> FakeOpener::waitForCalls(std::size_t count,
                                                 std::chrono::milliseconds limit) const {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  auto seen = calls();
  while (seen.size() < count && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    seen = calls();
  }
  return seen;
}

}  // namespace tarnelo::test
