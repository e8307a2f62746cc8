// A fake `xdg-open`, put first on PATH, that records how it was called.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "temp_dir.hpp"

namespace tarnelo::test {

struct OpenerCall {
  std::string arguments;  // all arguments joined by blanks
  int sockets;            // sockets the opener inherited
};

class FakeOpener {
 public:
  FakeOpener();
  std::string folder() const { return dir_.path().string(); }
  std::vector<OpenerCall> calls() const;
  // Waits until at least `count` calls are recorded or the time runs out; returns the calls.
  std::vector<OpenerCall> waitForCalls(std::size_t count, std::chrono::milliseconds limit) const;

 private:
  TempDir dir_;
};

}  // namespace tarnelo::test
