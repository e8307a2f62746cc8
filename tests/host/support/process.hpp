// A program started for a test, its standard output and error captured in files.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "temp_dir.hpp"

namespace tarnelo::test {

struct Launch {
  std::vector<std::string> argv;
  std::string pathPrefix;             // put first on PATH (e.g. a fake opener's folder)
  std::vector<std::string> extraEnv;  // "NAME=value"
};

class Process {
 public:
  explicit Process(const Launch& launch);
  ~Process();  // kills the program if it still runs
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t pid() const { return pid_; }
  std::string out() const;
  std::string err() const;

  // True once standard output holds `text`; false if the program ends or the time runs out.
  bool waitForOutput(const std::string& text, std::chrono::milliseconds limit);
  // The exit status, or nullopt if the program still runs when the time is up.
  std::optional<int> waitForExit(std::chrono::milliseconds limit);
  void kill();
  // Child processes of this program that have ended but were never reaped.
  int zombieChildren() const;

 private:
  TempDir dir_;
  pid_t pid_ = -1;
  std::optional<int> status_;
};

}  // namespace tarnelo::test
