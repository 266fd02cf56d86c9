// All that the pipeline asks of a graphics driver. GlesDevice is the real one; tests of order and
// values install a recorder (graphics.h). Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/errors.h"
#include "platform/pipeline/picture.h"
#include "platform/pipeline/shader_values.h"

namespace platform {

// The driver is missing, or cannot do what was asked.
class GraphicsError : public Error {
 public:
  using Error::Error;
};

// A program does not compile or link; the text is the driver's.
class ShaderError : public GraphicsError {
 public:
  using GraphicsError::GraphicsError;
};

// A texture, mesh or program that a device has made.
using DeviceId = std::uint32_t;
inline constexpr DeviceId kNoDeviceId = 0;

// Colour is always 8-bit RGBA with one sample per pixel.
struct TextureDescriptor {
  int width = 0;
  int height = 0;
  // 0 for no depth buffer.
  int depth_bits = 0;

  friend bool operator==(const TextureDescriptor&, const TextureDescriptor&) = default;
};

enum class TextureFilter { Nearest, Bilinear };

// Shaders read the members at the locations 0, 1 and 2.
struct Vertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
};

struct Geometry {
  std::vector<Vertex> vertices;
  // Three to a triangle, anticlockwise as seen from its front.
  std::vector<std::uint16_t> indices;
};

struct DrawState {
  // Mixes with what is behind by the fragment's alpha.
  bool blend = false;
  bool test_depth = true;
  bool write_depth = true;
  bool two_sided = false;
};

struct DrawCall {
  DeviceId target;
  DeviceId program;
  DeviceId mesh;
  // The texture that a blit reads.
  DeviceId source;
  DrawState state;
  const Matrix4x4& world_from_mesh;
  const Matrix4x4& clip_from_world;
  const ShaderValues& material_values;
  const ShaderValues& global_values;

  // The material's value, or else the global one, or else zero.
  Vector4 Value(PropertyId id) const {
    for (const ShaderValues* values : {&material_values, &global_values})
      if (const auto found = values->find(id); found != values->end()) return found->second;
    return Vector4(0.f);
  }
};

class GraphicsDevice {
 public:
  virtual ~GraphicsDevice() = default;

  // A new texture is transparent black.
  virtual DeviceId MakeTexture(const TextureDescriptor& descriptor, TextureFilter filter) = 0;
  virtual DeviceId MakeMesh(const Geometry& geometry) = 0;
  // From GLSL ES 3.00 text. Raises ShaderError.
  virtual DeviceId MakeProgram(const std::string& vertex, const std::string& fragment) = 0;
  virtual void Release(DeviceId id) noexcept = 0;

  // Clears the depth, and the colour too when one is given.
  virtual void Clear(DeviceId target, const std::optional<Vector4>& colour) = 0;
  virtual void Draw(const DrawCall& call) = 0;
  // Scaled to fill the target.
  virtual void Copy(DeviceId source, DeviceId target) = 0;
  // Waits for what has been drawn into the texture.
  virtual Picture Read(DeviceId texture) = 0;

  // Name the work between them for a profiler. They nest.
  virtual void BeginScope(const std::string& name) = 0;
  virtual void EndScope() = 0;
  virtual void EndFrame() = 0;
};

}  // namespace platform
