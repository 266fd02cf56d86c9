/*
 * Describes the stored form of the pipeline asset and looks up the configuration that a camera
 * asks for by index in the active one.
 */
#include "platform/pipeline/pipeline_asset.h"

#include "platform/core/text.h"
#include "platform/pipeline/graphics.h"
#include "platform/storage/type_registry.h"

TOVRA_REGISTER_TYPE(platform::PipelineAsset, "Pipeline");

namespace platform {

void RendererConfiguration::Describe(TypeBuilder<RendererConfiguration>& type) {
  type.Field("features", &RendererConfiguration::features);
}

void PipelineAsset::Describe(TypeBuilder<PipelineAsset>& type) { type.Field("renderers", &PipelineAsset::renderers_); }

std::shared_ptr<PipelineAsset> PipelineAsset::Active() {
  // The cast gives null for an asset of another kind, so callers need only one check.
  auto asset = std::dynamic_pointer_cast<PipelineAsset>(Graphics::ActivePipeline().lock());
  return IsPresent(asset) ? asset : nullptr;
}

const std::shared_ptr<RendererConfiguration>& PipelineAsset::ConfigurationAt(std::size_t index) {
  const ConfigurationList& list = GetRenderDataList();
  const auto missing = [&] {
    return Format("The pipeline asset '{0}' has no renderer configuration {1}.", name(), index);
  };
  // With two entries, index 2 raises here, while an empty entry at index 1 raises below. The
  // reference returned points into the stored list, so changing that list can invalidate it.
  if (list && index >= list->size()) throw IndexOutOfRangeError(missing());
  if (!list || !(*list)[index]) throw NullReferenceError(missing());
  return (*list)[index];
}

}  // namespace platform
