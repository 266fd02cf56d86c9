// tovra_player <app-folder> [--set key=value ...]: plays an app folder in the terminal.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "platform/core/errors.h"
#include "player.h"
#include "settings.h"

namespace {

constexpr const char* kUsage =
    "usage: tovra_player <app-folder> [--set key=value ...]\n"
    "  Plays the app in <app-folder>: its settings come from <app-folder>/player.json,\n"
    "  each overridable with --set (e.g. --set realtime=false --set reachability=null).\n"
    "  Press the number shown beside a button to click it.\n";

// Returns the exit code, so that main can report and leave in one statement.
int UsageError(const std::string& message) {
  std::cerr << "tovra_player: " << message << "\n" << kUsage;
  return player::kExitBadInput;
}

}  // namespace

// Options and the app folder may come in any order. Settings are loaded only after the whole
// command line has been accepted.
int main(int argc, char** argv) {
  std::string app_folder;
  std::vector<std::string> overrides;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--set") {
      if (i + 1 >= argc) return UsageError("--set needs a key=value after it");
      // Takes the next argument whatever it looks like, even with a leading dash, and moves i past
      // it so that it is not read as the app folder.
      overrides.emplace_back(argv[++i]);
    } else if (arg.rfind("--set=", 0) == 0) {
      // 6 is the length of "--set=", so "--set=realtime=false" yields "realtime=false".
      overrides.push_back(arg.substr(6));
    } else if (!arg.empty() && arg[0] == '-') {
      return UsageError("unknown option '" + arg + "'");
    } else if (app_folder.empty()) {
      app_folder = arg;
    } else {
      return UsageError("more than one app folder given ('" + app_folder + "', '" + arg + "')");
    }
  }
  if (app_folder.empty()) return UsageError("no app folder given");

  player::Settings settings;
  try {
    // Kept apart from Run, so that bad settings end with kExitBadInput and not with the code for
    // unhandled exceptions.
    settings = player::LoadSettings(app_folder, overrides);
  } catch (const platform::DataError& error) {
    std::cerr << "tovra_player: " << error.what() << "\n";
    return player::kExitBadInput;
  }

  try {
    return player::Run(settings);
  } catch (const std::exception& error) {
    // Run reports the app's own failures itself; this is the player failing.
    std::cerr << "tovra_player: " << error.what() << "\n";
    return player::kExitUnhandledException;
  }
}
