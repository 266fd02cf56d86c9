// Sits on an object with a raw image, and owns the texture in which that image shows a blurred
// snapshot. The picture stays until the mask is listed for another (ui_blur_mgr.h).
//
//   { "type": "UI.RawImage" }, { "type": "Tovra.UI.UIBlurMask" }
#pragma once

#include <memory>

#include "platform/pipeline/texture.h"
#include "platform/ui/widgets.h"

namespace Tovra::UI {

class UIBlurMask : public platform::Component {
 public:
  // A mask whose object was never active gets no OnDestroy, but may have been filled.
  ~UIBlurMask() override { ReturnTexture(); }

  // The stored raw image while it exists, or else the one on the mask's own object.
  platform::Ref<platform::ui::RawImage> BlurMask();
  // Half as wide and as high as the screen is when it is first asked for.
  std::shared_ptr<platform::Texture> RenderTexture();

  const platform::TypeInfo* required_component() const override;

  static void Describe(platform::TypeBuilder<UIBlurMask>& type);

 protected:
  void OnDestroy() override { ReturnTexture(); }

 private:
  void ReturnTexture();

  platform::Ref<platform::ui::RawImage> m_BlurMask;
  std::shared_ptr<platform::Texture> m_renderTexture;
};

}  // namespace Tovra::UI
