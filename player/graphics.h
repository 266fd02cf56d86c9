// Gives the engine its graphics device and the pipeline asset that the settings name.
#pragma once

#include "settings.h"

namespace player {

// Needs no driver yet. Raises platform::DataError when the asset is missing, malformed or no pipeline.
void StartGraphics(const Settings& settings);
// Ends the device while its driver is still loaded.
void StopGraphics();

}  // namespace player
