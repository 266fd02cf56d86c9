// The one implementation behind FurRenderFeature and CustomRenderPassFeature, which differ only in
// names and defaults. `Self` brings its own `instance` and `FurRenderPass`, `Filter` its stored names.
#pragma once

#include <memory>

#include "render/fur_shell_pass.h"

namespace fur {

template <class Self, class Filter>
class Feature : public platform::RenderFeature {
 public:
  using FilterSettings = Filter;
  using PassSettings = Settings<Filter>;

  // Shared with the pass.
  std::shared_ptr<PassSettings> settings = std::make_shared<PassSettings>();

  // When the new pass cannot be made, the one before stays.
  void Create() override {
    const auto self = platform::Shared(static_cast<Self&>(*this));
    Self::instance = self;
    const Filter& filter = platform::RequireSettings(settings).filterSettings;
    m_ScriptablePass = std::make_shared<typename Self::FurRenderPass>(settings, self, filter);
    m_ScriptablePass->event = settings->PassEvent;
  }

  void AddRenderPasses(platform::Renderer& renderer, platform::CameraFrame& /*renderingData*/) override {
    renderer.Enqueue(m_ScriptablePass);
  }

  static void Describe(platform::TypeBuilder<Self>& type) {
    type.template Base<platform::RenderFeature>().Field("settings", &Feature::settings, platform::CheckSettingsGiven);
  }

 private:
  std::shared_ptr<ShellPass> m_ScriptablePass;
};

}  // namespace fur
