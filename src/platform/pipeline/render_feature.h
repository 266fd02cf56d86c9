// The base of what plugs into the pipeline: a sub-object of the pipeline asset that makes its passes
// in Create and queues them for the cameras that should get them.
#pragma once

#include "platform/assets/asset.h"
#include "platform/pipeline/renderer.h"

namespace platform {

class RenderFeature : public Asset {
 public:
  // Only a feature that is switched on is asked for passes.
  bool switched_on = true;

  // To be called after the stored settings have been changed, so that all of them take effect.
  void Validate() { Create(); }

  // Runs when the feature has been loaded, when it is validated, and whenever a renderer is built
  // from a configuration that lists it. It must not need the device.
  virtual void Create() = 0;
  // Runs for every camera in every frame.
  virtual void AddRenderPasses(Renderer& renderer, CameraFrame& renderingData) = 0;
  // Lets a caller that does not know the feature's kind disarm (true) or arm (false) it.
  virtual void DisableFeatureRun(bool /*bDisRun*/) {}

  static void Describe(TypeBuilder<RenderFeature>& type);

 protected:
  void OnEnable() override { Create(); }
};

// A feature shares its settings record with its pass, so it is held by a pointer, which may be empty.
template <class Settings>
Settings& RequireSettings(const std::shared_ptr<Settings>& settings) {
  if (!settings) throw NullReferenceError("A render feature is used without its settings.");
  return *settings;
}

// The check of such a field in a file.
inline void CheckSettingsGiven(const std::shared_ptr<const void>& settings) {
  if (!settings) throw ArgumentError("expected the feature's settings, not null");
}

}  // namespace platform
