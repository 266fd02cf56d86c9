// The graphics device on OpenGL ES 3.0. It makes its context when it is first asked for something,
// so an app that never draws needs no driver.
//
//   platform::Graphics::SetDevice(platform::MakeGlesDevice());
#pragma once

#include <memory>

#include "platform/pipeline/graphics_device.h"

namespace platform {

std::shared_ptr<GraphicsDevice> MakeGlesDevice();

}  // namespace platform
