/*
 * Links requests for a blur to the render feature that makes it. BlurUIMask lists a mask and arms
 * the feature; UIBlurPass later fills the listed masks and empties the list. Init must run first,
 * since it makes the list and finds the feature.
 */
#include "render/ui_blur_mgr.h"

#include "platform/core/log.h"
#include "platform/pipeline/pipeline_asset.h"

namespace Tovra::UI {

using platform::IsPresent;
using platform::Log;

UIBlurMgr& UIBlurMgr::Instance() {
  static UIBlurMgr instance;
  return instance;
}

void UIBlurMgr::Init() {
  // Replaced before the feature is looked up, so a list exists even when that raises. Whoever
  // holds the old list keeps one that gets no more masks.
  blurMaskList = std::make_shared<MaskList>();
  InitRenderAsset();
}

void UIBlurMgr::InitRenderAsset() {
  const auto asset = platform::PipelineAsset::Active();
  if (!asset) return;
  const auto& features = asset->ConfigurationAt(0)->features;
  if (!features || features->empty()) {
    const std::string reason =
        "The first renderer configuration of the pipeline asset '" + asset->name() + "' lists no feature.";
    if (!features) throw platform::NullReferenceError(reason);
    throw platform::IndexOutOfRangeError(reason);
  }
  blurFeature = features->front();
  if (!IsPresent(blurFeature)) Log::Info("Taking the blur feature from the pipeline asset failed.");
}

void UIBlurMgr::BlurUIMask(const platform::Ref<UIBlurMask>& uiBlurMask) {
  if (!IsPresent(uiBlurMask)) return;
  if (!blurMaskList) throw platform::NullReferenceError("UIBlurMgr has no mask list yet: call Init before BlurUIMask.");
  // The mask is listed even without a feature; SetDisableBlur then only logs, and the mask keeps
  // waiting.
  blurMaskList->push_back(uiBlurMask);
  SetDisableBlur(false);
}

void UIBlurMgr::SetDisableBlur(bool bDisBlur) {
  if (!IsPresent(blurFeature)) return Log::Info("UI_BlurFeature is null");
  blurFeature->DisableFeatureRun(bDisBlur);
}

}  // namespace Tovra::UI
