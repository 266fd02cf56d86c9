// Runs a built program as a user would, with its output going to pipes and not to a terminal.
#pragma once

#include <string>
#include <vector>

namespace tovra_test {

struct ProcessRun {
  // 128 + the signal's number when a signal ended it.
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Feeds `input` to the program's stdin and collects what it prints. A run that outlives a generous
// bound is killed and fails the test, so that a hanging program does not hang the suite.
ProcessRun RunProcess(const std::string& program, const std::vector<std::string>& args, const std::string& input = "");

inline ProcessRun RunPlayer(const std::vector<std::string>& args, const std::string& input = "") {
  return RunProcess(TOVRA_PLAYER_PATH, args, input);
}

// The whole run, for a failure's message.
std::string Describe(const ProcessRun& run);

}  // namespace tovra_test
