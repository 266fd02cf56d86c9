/*
 * Describes the stored fields of a mesh renderer and, on its creation, adds it to its world's
 * Pipeline, which checks in every frame it draws whether the renderer is still present and
 * running.
 */
#include "platform/pipeline/mesh_renderer.h"

#include "platform/pipeline/pipeline.h"
#include "platform/scene/world.h"
#include "platform/storage/type_registry.h"

TOVRA_REGISTER_TYPE(platform::MeshRenderer, "MeshRenderer");

namespace platform {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& type) {
  type.Field("mesh", &MeshRenderer::mesh)
      .Field("material", &MeshRenderer::material)
      .Field("renderingLayers", &MeshRenderer::rendering_layers)
      .Field("hasMotionVectors", &MeshRenderer::has_motion_vectors);
}

void MeshRenderer::OnCreate() { scene_object().world()->System<Pipeline>().Add(*this); }

}  // namespace platform
