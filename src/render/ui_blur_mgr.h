// Where the loaded logic asks for a blurred snapshot. The next camera that draws the layer "UI" fills
// every listed mask with it. Main thread only.
//
//   auto& blur = Tovra::UI::UIBlurMgr::Instance();
//   blur.Init();   // once
//   blur.BlurUIMask(popup->FindComponent<Tovra::UI::UIBlurMask>());
#pragma once

#include <memory>
#include <vector>

#include "platform/pipeline/render_feature.h"
#include "render/ui_blur_mask.h"

namespace Tovra::UI {

class UIBlurMgr final {
 public:
  using MaskList = std::vector<platform::Ref<UIBlurMask>>;

  // Made on first use, without a list and without a feature.
  static UIBlurMgr& Instance();

  // Starts a new list, dropping the masks that wait, and takes the first feature of the active
  // pipeline asset's first renderer configuration, whatever its kind. Without such an asset the
  // feature found before stays. It also stays when the asset has no first feature, which raises
  // NullReferenceError or IndexOutOfRangeError.
  void Init();

  // The list itself, in request order and with repeats; null before Init.
  std::shared_ptr<MaskList> UIBlurMaskList() const { return blurMaskList; }

  // Lists the mask and arms the feature. An absent mask is ignored; a live one before Init raises
  // NullReferenceError.
  void BlurUIMask(const platform::Ref<UIBlurMask>& uiBlurMask);
  // Disarms (true) or arms (false) the feature.
  void SetDisableBlur(bool bDisBlur);

 private:
  void InitRenderAsset();

  platform::Ref<platform::RenderFeature> blurFeature;
  std::shared_ptr<MaskList> blurMaskList;
};

}  // namespace Tovra::UI
