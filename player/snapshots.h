// The terminal cannot show what cameras draw. With the setting snapshotFolder, the player saves it
// when the app ends: camera.png, and mask-<object name>.png for each blur mask that has been filled.
#pragma once

#include "platform/scene/world.h"
#include "settings.h"

namespace player {

// Prints where the pictures are. Returns the code to exit with: the one given, unless that is 0 and
// a picture could not be written.
int SaveSnapshots(const Settings& settings, platform::World& world, int exit_code);

}  // namespace player
