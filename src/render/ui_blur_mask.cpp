/*
 * Finds the raw image and takes the texture for a blurred snapshot when they are asked for, and
 * keeps both for later requests. UIBlurPass fills the texture and sets it on the image.
 */
#include "render/ui_blur_mask.h"

#include "platform/app/application.h"
#include "platform/storage/type_registry.h"

TOVRA_REGISTER_TYPE(Tovra::UI::UIBlurMask, "Tovra.UI.UIBlurMask");

namespace Tovra::UI {

using platform::Application;
using platform::IsPresent;
using platform::ui::RawImage;

void UIBlurMask::Describe(platform::TypeBuilder<UIBlurMask>& type) {
  type.Field("m_BlurMask", &UIBlurMask::m_BlurMask);
}

const platform::TypeInfo* UIBlurMask::required_component() const {
  return &platform::TypeRegistry::Global().Get<RawImage>();
}

platform::Ref<RawImage> UIBlurMask::BlurMask() {
  if (!IsPresent(m_BlurMask)) m_BlurMask = scene_object().FindComponent<RawImage>();
  return m_BlurMask;
}

std::shared_ptr<platform::Texture> UIBlurMask::RenderTexture() {
  // Later requests reuse the texture even if the screen has changed size. Halves round down: 1125
  // by 2436 gives 562 by 1218.
  if (!IsPresent(m_renderTexture))
    m_renderTexture =
        platform::Texture::TakeTemporary(Application::screen_width() / 2, Application::screen_height() / 2, 0);
  return m_renderTexture;
}

void UIBlurMask::ReturnTexture() {
  if (IsPresent(m_renderTexture)) m_renderTexture->Return();
  // OnDestroy and the destructor may both come here; the reset leaves the second call nothing to
  // return.
  m_renderTexture.reset();
}

}  // namespace Tovra::UI
