// Keeps destroyed scene objects allocated until the next frame phase. An object leaves its
// lists the moment it is destroyed, but a hook that destroyed it (often its own) may still be
// running on it, so the last owner is parked here instead of being dropped at once.
// Internal to the scene folder.
#pragma once

#include <memory>

#include "platform/core/object.h"

namespace platform::detail {

// Parks the last owner of a destroyed object (main thread).
void DeferRelease(std::shared_ptr<Object> object);
// Drops the parked owners; called where no hook is running (frame phase boundaries).
void ReleaseDeferred();

}  // namespace platform::detail
