// The steps of the sample, one file for each subsystem of the host. The launcher awaits them in turn.
#pragma once

#include "platform/loop/task.h"

namespace sample {

platform::Task<> FinishLoading();
platform::Task<> PlayDialogue();
platform::Task<> ShowFurAndBlur();
platform::Task<> FlyIntoTeleporter();

}  // namespace sample
