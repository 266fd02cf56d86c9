// The player: loads an app folder's start-up scene into a world, runs frames at a fixed step,
// draws the scene's UI in the terminal and feeds it key presses, until the app quits, an
// unhandled exception is logged, or the time limit passes.
//
//   return player::Run(player::LoadSettings(folder, overrides));
#pragma once

#include "settings.h"

namespace player {

// Exit codes besides the app's own.
inline constexpr int kExitBadInput = 2;  // settings, scene or asset files
inline constexpr int kExitUnhandledException = 70;
inline constexpr int kExitTimeLimit = 124;

int Run(const Settings& settings);

}  // namespace player
