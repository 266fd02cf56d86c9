/*
 * Makes the fur feature loadable by name, describes its stored filter, and unpacks that filter for
 * ShellPass, which does the drawing.
 */
#include "render/fur_render_feature.h"

#include "platform/storage/type_registry.h"

TOVRA_REGISTER_TYPE(FurRenderFeature, "FurRenderFeature");

// Create sets this before it checks the settings, so it names the new feature even when no pass
// could be made.
platform::Ref<FurRenderFeature> FurRenderFeature::instance;

void fur::FurFilter::Describe(platform::TypeBuilder<FurFilter>& type) {
  type.Field("RenderQueueType", &FurFilter::RenderQueueType)
      .Field("LayerMask", &FurFilter::LayerMask)
      .Field("PassNames", &FurFilter::PassNames);
}

FurRenderFeature::FurRenderPass::FurRenderPass(std::shared_ptr<PassSettings> setting,
                                               platform::Ref<FurRenderFeature> render,
                                               const FilterSettings& filterSettings)
    : ShellPass(std::move(setting), render, filterSettings.RenderQueueType, filterSettings.LayerMask,
                filterSettings.PassNames) {}
