// The pipeline asset: the renderer configurations that cameras draw with, each an ordered list of
// features. The features are the asset's sub-objects.
//
//   { "type": "Pipeline", "fields": { "renderers": [ { "features": [1] } ] },
//     "objects": [ { "id": 1, "type": "FurRenderFeature" } ] }
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/pipeline/render_feature.h"

namespace platform {

struct RendererConfiguration {
  // An absent entry is passed over.
  std::optional<std::vector<Ref<RenderFeature>>> features{std::in_place};

  static void Describe(TypeBuilder<RendererConfiguration>& type);
};

class PipelineAsset : public Asset {
 public:
  using ConfigurationList = std::optional<std::vector<std::shared_ptr<RendererConfiguration>>>;

  // The active asset of the graphics settings; null when that is absent or of another kind.
  static std::shared_ptr<PipelineAsset> Active();

  // The stored list itself.
  ConfigurationList& GetRenderDataList() noexcept { return renderers_; }
  // An entry of that list. Raises NullReferenceError when the list or the entry is absent, and
  // IndexOutOfRangeError when the list is too short.
  const std::shared_ptr<RendererConfiguration>& ConfigurationAt(std::size_t index);

  static void Describe(TypeBuilder<PipelineAsset>& type);

 private:
  ConfigurationList renderers_{std::in_place};
};

}  // namespace platform
