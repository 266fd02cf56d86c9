// A material asset: a shader, the values that it reads, and the render queue of what wears it.
//
//   { "type": "Material", "fields": { "shader": "Render/FurShader", "queue": 2000,
//       "values": [ { "name": "furLength", "value": [0.2] } ] } }
#pragma once

#include "platform/pipeline/shader.h"

namespace platform {

class Material final : public Asset {
 public:
  Ref<Shader> shader;
  int queue = 2000;
  // Each hides the global value of the same name.
  ShaderValues values;

  static void Describe(TypeBuilder<Material>& type);
};

}  // namespace platform
