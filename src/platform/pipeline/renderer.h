// Draws one camera at a time with the features of one renderer configuration: it asks them for
// their passes and runs those, together with its own two, in the order of their events.
#pragma once

#include <memory>
#include <vector>

#include "platform/pipeline/render_pass.h"

namespace platform {

class RenderFeature;
struct RendererConfiguration;

class Renderer {
 public:
  // The shader pass that the renderer itself draws.
  static constexpr const char* kSurfaceTag = "Surface";

  // Calls Create on each feature. Without a configuration there are none.
  explicit Renderer(std::shared_ptr<const RendererConfiguration> configuration);

  const std::shared_ptr<const RendererConfiguration>& configuration() const noexcept { return configuration_; }

  // For this camera in this frame. Passes of one event run in the order queued; an absent one is skipped.
  void Enqueue(std::shared_ptr<RenderPass> pass);
  // What the camera being drawn draws into. Raises NullReferenceError between cameras.
  const Texture& colour_target() const { return *target_; }

  void Render(RenderContext& context, const Camera& camera, const std::vector<CulledRenderer>& culled,
              const std::shared_ptr<Texture>& target);

 private:
  template <class Hook>
  void ForEachFeature(const Hook& hook) const;
  void RunPass(RenderPass& pass, RenderContext& context, CameraFrame& frame) const;

  std::shared_ptr<const RendererConfiguration> configuration_;
  std::shared_ptr<RenderPass> opaque_pass_;
  std::shared_ptr<RenderPass> transparent_pass_;
  // The passes that have yet to run, by event.
  std::vector<std::shared_ptr<RenderPass>> queue_;
  Ref<Texture> target_;
};

}  // namespace platform
