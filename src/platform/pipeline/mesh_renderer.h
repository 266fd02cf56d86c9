// Shows a mesh in a material where its object stands. Without either, it shows nothing.
//
//   { "type": "MeshRenderer", "fields": { "mesh": "Render/Sphere", "material": "Render/Fur" } }
#pragma once

#include <cstdint>

#include "platform/pipeline/material.h"
#include "platform/pipeline/mesh.h"
#include "platform/scene/component.h"

namespace platform {

class MeshRenderer final : public Component {
 public:
  Ref<Mesh> mesh;
  Ref<Material> material;
  // These two only serve a pass's DrawFilter.
  std::uint32_t rendering_layers = 1;
  bool has_motion_vectors = false;

  static void Describe(TypeBuilder<MeshRenderer>& type);

 private:
  void OnCreate() override;
};

}  // namespace platform
