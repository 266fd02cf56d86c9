// A second fur feature. It draws as FurRenderFeature does, by default for the shader passes tagged
// "Base" and "Layer", and spells its layer mask `layerMask`.
#pragma once

#include "render/fur_feature.h"

namespace fur {

struct CustomFilter {
  // Changes neither the queues that are drawn nor their order.
  platform::QueueKind RenderQueueType = platform::QueueKind::Opaque;
  std::int32_t layerMask = -1;
  PassNameList PassNames = std::vector<std::string>{"Base", "Layer"};

  static void Describe(platform::TypeBuilder<CustomFilter>& type);
};

}  // namespace fur

class CustomRenderPassFeature : public fur::Feature<CustomRenderPassFeature, fur::CustomFilter> {
 public:
  class FurRenderPass : public fur::ShellPass {
   public:
    FurRenderPass(std::shared_ptr<PassSettings> settings, platform::Ref<CustomRenderPassFeature> renderFeature,
                  const FilterSettings& filterSettings);

    std::vector<platform::PassTag>& m_ShaderTagId = tags_;
  };

  // The feature of this class whose Create ran last.
  static platform::Ref<CustomRenderPassFeature> instance;
};
