/*
 * Sets the GLES device and then, if the settings name a pipeline, loads it and makes it active;
 * both ways a key can fail end as a DataError.
 */
#include "graphics.h"

#include "platform/assets/resources.h"
#include "platform/gles/gles_device.h"
#include "platform/pipeline/graphics.h"
#include "platform/pipeline/pipeline_asset.h"

namespace player {

namespace {

std::shared_ptr<platform::PipelineAsset> LoadPipeline(const std::string& key) {
  try {
    if (auto pipeline = platform::Resources::Load<platform::PipelineAsset>(key)) return pipeline;
  } catch (const platform::ArgumentError& bad_key) {
    // A malformed key comes from the settings, so it is turned into the error that Run answers
    // with kExitBadInput.
    throw platform::DataError(std::string("pipeline: ") + bad_key.what());
  }
  throw platform::DataError("pipeline: the app's Resources hold no pipeline asset with the key '" + key + "'");
}

}  // namespace

void StartGraphics(const Settings& settings) {
  platform::Graphics::SetDevice(platform::MakeGlesDevice());
  if (settings.pipeline) platform::Graphics::SetActivePipeline(LoadPipeline(*settings.pipeline));
}

void StopGraphics() { platform::Graphics::SetDevice(nullptr); }

}  // namespace player
