// The pass behind both fur features. It draws what is furry once as the base shell and then once
// for each layer shell, and tells the shaders through the global value "_FUR_OFFSET" how far out
// the shell lies: 0 for the base, and up to but never 1.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/pipeline/render_feature.h"
#include "render/fur_settings.h"

namespace fur {

class ShellPass : public platform::RenderPass {
 public:
  void Execute(platform::RenderContext& context, platform::CameraFrame& renderingData) override;

  // For the loaded logic to keep; no draw uses them.
  platform::Ref<platform::Material> overrideMaterial;
  std::int32_t overrideMaterialPassIndex = 0;

 protected:
  // Raises ArgumentOutOfRangeError for a queue bound outside 0 to 5000.
  ShellPass(std::shared_ptr<const ShellSettings> setting, platform::Ref<platform::RenderFeature> feature,
            platform::QueueKind queueKind, std::int32_t layerMask, const PassNameList& passNames);

  // Each feature's pass makes it public under a name of its own.
  std::vector<platform::PassTag> tags_;
  // These three have no bearing on what is drawn.
  platform::QueueKind renderQueueType;
  platform::Ref<platform::RenderFeature> furRenderFeature;
  platform::PassTag shadowCasterSTI{"ShadowCaster"};

 private:
  std::string m_ProfilerTag;
  std::shared_ptr<const ShellSettings> settings;
  platform::DrawFilter filter;
};

}  // namespace fur
