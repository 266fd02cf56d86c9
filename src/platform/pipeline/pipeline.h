// A world's drawing: in the render phase of each frame, every running camera draws into one picture
// of the screen's size. While there is no such camera, the device is not touched.
//
//   if (auto screen = world.System<platform::Pipeline>().screen()) platform::WritePng(screen->Read(), file);
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/core/event.h"
#include "platform/pipeline/mesh_renderer.h"
#include "platform/pipeline/renderer.h"

namespace platform {

class FrameLoop;
class World;

class Pipeline {
 public:
  explicit Pipeline(World& world);
  ~Pipeline();
  Pipeline(const Pipeline&) = delete;
  Pipeline& operator=(const Pipeline&) = delete;

  // What the cameras drew last; null until one has drawn.
  const std::shared_ptr<Texture>& screen() const noexcept { return screen_; }

 private:
  friend class Camera;
  friend class MeshRenderer;

  void Add(Camera& camera) { cameras_.emplace_back(Shared(camera)); }
  void Add(MeshRenderer& renderer) { mesh_renderers_.emplace_back(Shared(renderer)); }

  void RenderFrame();
  void CollectRunningCameras();
  void FitScreen();
  void Cull(const Camera& camera);
  Renderer& RendererFor(const Camera& camera);

  FrameLoop& loop_;
  HandlerId render_handler_;
  std::vector<Ref<Camera>> cameras_;
  std::vector<Ref<MeshRenderer>> mesh_renderers_;
  // By the index of their configuration.
  std::map<std::size_t, Renderer> renderers_;
  RenderContext context_;
  std::shared_ptr<Texture> screen_;
  // Members only so that a frame allocates nothing.
  std::vector<std::shared_ptr<Camera>> running_cameras_;
  std::vector<CulledRenderer> culled_;
};

}  // namespace platform
