// The base of one step in a camera's frame. A feature queues it on the renderer, which calls its
// three hooks in turn at the pass's event. One that raises is logged, and the other passes still run.
#pragma once

#include <cstdint>

#include "platform/pipeline/render_context.h"

namespace platform {

// The points of a camera's frame, in order. Any number between them is one too.
enum class PassEvent : std::int32_t {
  // The target still holds the picture that was drawn last.
  BeforeAnything = 0,
  // The renderer paints the background, which is all the sky there is, and the opaque queues.
  Opaque = 200,
  AfterSky = 400,
  // The renderer draws the transparent queues.
  Transparent = 600,
  AfterEverything = 800,
};

class RenderPass {
 public:
  RenderPass() = default;
  RenderPass(const RenderPass&) = delete;
  RenderPass& operator=(const RenderPass&) = delete;
  virtual ~RenderPass() = default;

  PassEvent event = PassEvent::AfterEverything;

  // What this records is executed right before Execute.
  virtual void Configure(CommandBuffer& /*cmd*/, const TextureDescriptor& /*cameraTextureDescriptor*/) {}
  virtual void Execute(RenderContext& context, CameraFrame& renderingData) = 0;
  // Also runs after one of the other two has raised.
  virtual void FrameCleanup(CommandBuffer& /*cmd*/) {}

 protected:
  static DrawSettings MakeDrawSettings(PassTag tag, const CameraFrame& frame, SortOrder order) {
    return {tag, order, frame.clip_from_world};
  }
};

}  // namespace platform
