// Any text is either refused with a DataError or gives a scene that runs its hooks, plays a few
// frames and is torn down. Errors that components raise while they run are logged, not faults.
#include <cstdint>

#include "json_mutator.h"
#include "platform/core/errors.h"
#include "platform/loop/frame_loop.h"
#include "platform/scene/scene_asset.h"
#include "platform/scene/world.h"
#include "sample_assets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tovra_fuzz::SampleAssets assets;
  platform::FrameLoop loop;
  platform::World world(loop);
  try {
    const auto scene =
        std::dynamic_pointer_cast<platform::SceneAsset>(assets.LoadInput({reinterpret_cast<const char*>(data), size}));
    if (!scene) return -1;
    world.LoadScene(*scene);
  } catch (const platform::DataError&) {
    return 0;
  }
  for (int frame = 0; frame < 3; ++frame) loop.RunFrame(1.f / 30);
  return 0;
}
