/*
 * Makes the second fur feature loadable by name, describes its filter's stored fields, and passes
 * that filter's values on to the shared shell pass. Creating and queueing the pass is left to the
 * fur::Feature template.
 */
#include "render/custom_render_pass_feature.h"

#include "platform/storage/type_registry.h"

TOVRA_REGISTER_TYPE(CustomRenderPassFeature, "CustomRenderPassFeature");

platform::Ref<CustomRenderPassFeature> CustomRenderPassFeature::instance;

void fur::CustomFilter::Describe(platform::TypeBuilder<CustomFilter>& type) {
  type.Field("RenderQueueType", &CustomFilter::RenderQueueType)
      .Field("layerMask", &CustomFilter::layerMask)
      .Field("PassNames", &CustomFilter::PassNames);
}

// The filter is a part of the settings object, so moving the pointer leaves `filterSettings`
// valid.
CustomRenderPassFeature::FurRenderPass::FurRenderPass(std::shared_ptr<PassSettings> settings,
                                                      platform::Ref<CustomRenderPassFeature> renderFeature,
                                                      const FilterSettings& filterSettings)
    : ShellPass(std::move(settings), renderFeature, filterSettings.RenderQueueType, filterSettings.layerMask,
                filterSettings.PassNames) {}
