// The one-shot blur behind popups. While it is armed, the next camera that draws the layer "UI" gets
// the blur pass, and that disarms it. The loaded logic arms it through Tovra::UI::UIBlurMgr, which
// expects it to be the first feature of the first renderer configuration.
#pragma once

#include <memory>

#include "platform/pipeline/render_feature.h"

class UIBlurPass;

class UIBlurFeature : public platform::RenderFeature {
 public:
  struct UIBlurSettings {
    // Taken at Create; the other fields are read each time they are needed.
    platform::PassEvent m_renderPassEvent = platform::PassEvent::BeforeAnything;
    // The horizontal and the vertical step, in screen pixels.
    platform::Vector2 m_BlurAmount{0.f};
    // Reads the step from the global value "offsets".
    platform::Ref<platform::Material> m_Material;
    // True while disarmed.
    bool DisRun = false;

    static void Describe(platform::TypeBuilder<UIBlurSettings>& type);
  };

  // Shared with the pass.
  std::shared_ptr<UIBlurSettings> settings = std::make_shared<UIBlurSettings>();

  void Create() override;
  void AddRenderPasses(platform::Renderer& renderer, platform::CameraFrame& renderingData) override;
  void DisableFeatureRun(bool bDisRun) override;

  static void Describe(platform::TypeBuilder<UIBlurFeature>& type);

 private:
  std::shared_ptr<UIBlurPass> m_uiBlurPass;
};
