// The engine's graphics settings: the device that draws, and the active pipeline asset. Main thread
// only.
//
//   platform::Graphics::SetDevice(platform::MakeGlesDevice());
//   platform::Graphics::SetActivePipeline(platform::Resources::Load("Render/Pipeline"));
#pragma once

#include <memory>

#include "platform/assets/asset.h"
#include "platform/core/ref.h"
#include "platform/pipeline/graphics_device.h"

namespace platform {

class Graphics {
 public:
  // Raises GraphicsError when none is installed.
  static std::shared_ptr<GraphicsDevice> Device();
  // Meshes and programs are made again on the new device; textures lose their pictures.
  static void SetDevice(std::shared_ptr<GraphicsDevice> device);

  // While this is absent or no PipelineAsset, cameras draw without any feature.
  static Ref<Asset> ActivePipeline();
  static void SetActivePipeline(Ref<Asset> asset);
};

}  // namespace platform
