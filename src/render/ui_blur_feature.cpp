/*
 * Queues the blur pass once for each time it is armed. Create builds the pass around the shared
 * settings, and AddRenderPasses queues it for the first suitable camera and sets DisRun, which
 * holds back later cameras and frames until DisableFeatureRun(false).
 */
#include "render/ui_blur_feature.h"

#include "platform/scene/layers.h"
#include "platform/storage/type_registry.h"
#include "render/ui_blur_pass.h"

TOVRA_REGISTER_TYPE(UIBlurFeature, "UIBlurFeature");

namespace {

// Signed on purpose: without a layer "UI" the index -1 selects the sign bit, which never passes.
bool DrawsUI(const platform::Camera& camera) {
  // The `& 31` keeps the shift in range: -1 becomes 31, whose bit is negative, so the test yields
  // zero or less. Index 5 gives 32, which passes if the mask has that bit.
  const std::int32_t bit = std::int32_t{1} << (platform::Layers::IndexOf("UI") & 31);
  return (camera.culling_mask & bit) > 0;
}

}  // namespace

void UIBlurFeature::UIBlurSettings::Describe(platform::TypeBuilder<UIBlurSettings>& type) {
  type.Field("m_renderPassEvent", &UIBlurSettings::m_renderPassEvent)
      .Field("m_BlurAmount", &UIBlurSettings::m_BlurAmount)
      .Field("m_Material", &UIBlurSettings::m_Material)
      .Field("DisRun", &UIBlurSettings::DisRun);
}

void UIBlurFeature::Describe(platform::TypeBuilder<UIBlurFeature>& type) {
  type.Base<RenderFeature>().Field("settings", &UIBlurFeature::settings, platform::CheckSettingsGiven);
}

void UIBlurFeature::Create() {
  // Held in a local until the settings are checked, so that the former pass stays if the check
  // raises.
  auto pass = std::make_shared<UIBlurPass>(settings);
  pass->event = platform::RequireSettings(settings).m_renderPassEvent;
  m_uiBlurPass = std::move(pass);
}

void UIBlurFeature::AddRenderPasses(platform::Renderer& renderer, platform::CameraFrame& renderingData) {
  if (platform::RequireSettings(settings).DisRun) return;
  if (renderingData.camera.is_scene_view || !DrawsUI(renderingData.camera)) return;
  renderer.Enqueue(m_uiBlurPass);
  // Reached only once the pass is queued, so a skipped camera does not use up the request.
  settings->DisRun = true;
}

void UIBlurFeature::DisableFeatureRun(bool bDisRun) { platform::RequireSettings(settings).DisRun = bDisRun; }
