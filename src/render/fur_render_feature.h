// Draws fur as shells, for every camera (fur_shell_pass.h). Listed in the pipeline asset.
//
//   FurRenderFeature::instance->settings->PassLayerNum = 8;   // from the next frame on
#pragma once

#include "render/fur_feature.h"

namespace fur {

struct FurFilter {
  // Changes neither the queues that are drawn nor their order.
  platform::QueueKind RenderQueueType = platform::QueueKind::Opaque;
  std::int32_t LayerMask = -1;
  PassNameList PassNames = std::vector<std::string>{"FurRendererBase", "FurRendererLayer"};

  static void Describe(platform::TypeBuilder<FurFilter>& type);
};

}  // namespace fur

class FurRenderFeature : public fur::Feature<FurRenderFeature, fur::FurFilter> {
 public:
  class FurRenderPass : public fur::ShellPass {
   public:
    FurRenderPass(std::shared_ptr<PassSettings> setting, platform::Ref<FurRenderFeature> render,
                  const FilterSettings& filterSettings);

    std::vector<platform::PassTag>& m_ShaderTagIdList = tags_;
  };

  // The feature of this class whose Create ran last.
  static platform::Ref<FurRenderFeature> instance;
};
