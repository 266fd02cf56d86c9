// What features and passes are told about the camera that is being drawn, and how a pass chooses
// among the renderers that the camera sees.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/pipeline/camera.h"
#include "platform/pipeline/material.h"
#include "platform/pipeline/mesh.h"
#include "platform/pipeline/queue_range.h"

namespace platform {

class Renderer;

// A mesh renderer as it was when the camera's frame began.
struct CulledRenderer {
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  Matrix4x4 world_from_mesh;
  float distance;
  int layer;
  std::uint32_t rendering_layers;
  bool has_motion_vectors;
};

// Within one render queue.
enum class SortOrder { NearestFirst, FarthestFirst };

struct CameraFrame {
  const Camera& camera;
  Renderer& renderer;
  // Those on the camera's layers. None is dropped for lying outside the view: a shader may move
  // vertices anywhere, as fur does.
  const std::vector<CulledRenderer>& culled;
  Matrix4x4 clip_from_world;
  SortOrder opaque_order = SortOrder::NearestFirst;
};

// Which shader pass is drawn, in what order, and as seen from where.
struct DrawSettings {
  PassTag tag;
  SortOrder order;
  Matrix4x4 clip_from_world;
};

struct DrawFilter {
  static constexpr std::uint32_t kEveryLayer = ~0u;

  QueueRange queues;
  LayerMask layers = kEveryLayer;
  std::uint32_t rendering_layers = kEveryLayer;
  bool skip_motion_vector_objects = false;

  bool Passes(const CulledRenderer& renderer) const {
    return queues.Contains(renderer.material->queue) && (layers >> renderer.layer & 1) &&
           (rendering_layers & renderer.rendering_layers) &&
           !(skip_motion_vector_objects && renderer.has_motion_vectors);
  }
};

}  // namespace platform
