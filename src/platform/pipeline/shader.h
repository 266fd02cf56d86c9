// A shader asset: tagged passes of GLSL ES 3.00, stored line by line. docs/rendering.md lists what
// the stages are given.
//
//   { "type": "Shader", "fields": { "passes": [ { "tag": "Surface", "fragment": [
//       "out vec4 pixel;",
//       "void main() { pixel = vec4(1.0); }" ] } ] } }
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/pipeline/device_object.h"

namespace platform {

struct ShaderPass : DrawState {
  PassTag tag;
  // When left out, the mesh is drawn where it stands and the fragment stage gets `uv`.
  std::vector<std::string> vertex;
  std::vector<std::string> fragment;

  static void Describe(TypeBuilder<ShaderPass>& type);
};

class Shader final : public Asset {
 public:
  const std::vector<ShaderPass>& passes() const noexcept { return passes_; }
  // The index of the first pass with that tag.
  std::optional<std::size_t> FindPass(PassTag tag) const;
  // Compiles the pass on first use. One that does not compile is logged once, and is kNoDeviceId.
  DeviceId OnDevice(std::size_t pass);

  static void Describe(TypeBuilder<Shader>& type);

 private:
  void SetPasses(std::vector<ShaderPass> passes);
  DeviceId Compile(GraphicsDevice& device, const ShaderPass& pass) const;

  // Lines that stand before both stages of every pass.
  std::vector<std::string> shared_;
  std::vector<ShaderPass> passes_;
  // One for each pass.
  std::vector<DeviceObject> programs_;
};

}  // namespace platform
