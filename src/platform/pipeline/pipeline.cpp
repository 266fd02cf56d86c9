/*
 * Draws a world's cameras once per frame, from a handler in the loop's render phase. RenderFrame
 * drops components that are gone, sorts the running cameras and makes the screen texture fit;
 * then, for each camera, it culls the mesh renderers and passes the result to the Renderer for
 * that camera's configuration. The culled list is shared scratch space, refilled for each camera,
 * so it is valid only until the next Cull.
 */
#include "platform/pipeline/pipeline.h"

#include <algorithm>
#include <cmath>

#include "platform/app/application.h"
#include "platform/core/log.h"
#include "platform/loop/frame_loop.h"
#include "platform/pipeline/pipeline_asset.h"
#include "platform/scene/world.h"

namespace platform {

namespace {

constexpr int kScreenDepthBits = 24;

}  // namespace

Pipeline::Pipeline(World& world)
    : loop_(world.loop()), render_handler_(loop_.AddPhaseHandler(FramePhase::Render, [this] { RenderFrame(); })) {}

// The handler captures this, so it must not outlive the pipeline.
Pipeline::~Pipeline() { loop_.RemovePhaseHandler(FramePhase::Render, render_handler_); }

void Pipeline::RenderFrame() {
  const auto gone = [](const auto& component) { return !IsPresent(component); };
  std::erase_if(cameras_, gone);
  std::erase_if(mesh_renderers_, gone);
  CollectRunningCameras();
  // Leaving here keeps the device untouched, since Graphics::Device would throw if none is
  // installed.
  if (running_cameras_.empty()) return;

  FitScreen();
  for (const auto& camera : running_cameras_) {
    // A pass of an earlier camera may have stopped this one.
    if (!camera->running()) continue;
    RunHook([&] {
      Cull(*camera);
      RendererFor(*camera).Render(context_, *camera, culled_, screen_);
    });
  }
  // The entries hold shares in meshes and materials; clearing drops those but keeps the vector's
  // capacity.
  culled_.clear();
  Graphics::Device()->EndFrame();
}

void Pipeline::CollectRunningCameras() {
  running_cameras_.clear();
  for (const Ref<Camera>& camera : cameras_) {
    if (!camera->running()) continue;
    // Inserting before the first camera of a higher order keeps equal ones in the order they were
    // added: orders 0, 1, 0 run as first, third, second.
    const auto later = std::find_if(running_cameras_.begin(), running_cameras_.end(),
                                    [&](const auto& other) { return other->order > camera->order; });
    running_cameras_.insert(later, camera.lock());
  }
}

void Pipeline::FitScreen() {
  const TextureDescriptor wanted{Application::screen_width(), Application::screen_height(), kScreenDepthBits};
  if (IsPresent(screen_) && screen_->descriptor() == wanted) return;
  auto screen = Texture::TakeTemporary(wanted.width, wanted.height, wanted.depth_bits);
  // Pooled memory holds an old picture, which a camera without a background would let through.
  Graphics::Device()->Clear(screen->store()->OnDevice(), Vector4(0.f, 0.f, 0.f, 1.f));
  // Assigned last, so that the former picture stays if taking or clearing the new one throws.
  screen_ = std::move(screen);
}

void Pipeline::Cull(const Camera& camera) {
  const Vector3 eye = camera.transform().position();
  culled_.clear();
  for (const Ref<MeshRenderer>& entry : mesh_renderers_) {
    const auto renderer = entry.lock();
    if (!renderer || !renderer->running() || !IsPresent(renderer->mesh) || !IsPresent(renderer->material)) continue;
    const int layer = renderer->scene_object().layer();
    // One bit per layer: a mask of 5 shows layers 0 and 2.
    if (!(camera.culling_mask >> layer & 1)) continue;
    const Matrix4x4 world_from_mesh = renderer->transform().world_matrix();
    // Column 3 of the matrix is the translation, so the distance runs to the mesh's origin and not
    // to its nearest surface.
    const float distance = glm::distance(eye, Vector3(world_from_mesh[3]));
    // What stands nowhere cannot be sorted.
    if (std::isnan(distance)) continue;
    culled_.push_back({renderer->mesh.lock(), renderer->material.lock(), world_from_mesh, distance, layer,
                       renderer->rendering_layers, renderer->has_motion_vectors});
  }
}

Renderer& Pipeline::RendererFor(const Camera& camera) {
  const auto asset = PipelineAsset::Active();
  const auto configuration = asset ? asset->ConfigurationAt(camera.renderer_index) : nullptr;
  // try_emplace builds a renderer only on the first use of an index; later frames reuse it until
  // the configuration there is another object, as after a change of asset.
  Renderer& renderer = renderers_.try_emplace(camera.renderer_index, configuration).first->second;
  if (renderer.configuration() != configuration) renderer = Renderer(configuration);
  return renderer;
}

}  // namespace platform
