// A program that runs beside the test. It is killed when this object goes, and by the system should
// the test die first, so nothing is left behind.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tovra_test {

class ChildProcess {
 public:
  // `command` begins with the program's full path. Its stdout and stderr go to `output`.
  ChildProcess(std::vector<std::string> command, const std::filesystem::path& output);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Sends the signal and waits for the end; gives the exit code, or 128 + the signal that ended it.
  int Stop(int signal);

 private:
  pid_t pid_;
};

}  // namespace tovra_test
