// The shapes that a mesh renderer can draw. Each is 1 unit across and centred on its object.
//
//   { "type": "SphereMesh", "fields": { "segments": 64 } }
//   { "type": "QuadMesh" }
#pragma once

#include "platform/assets/asset.h"
#include "platform/pipeline/device_object.h"

namespace platform {

class Mesh : public Asset {
 public:
  virtual Geometry MakeGeometry() const = 0;
  DeviceId OnDevice();

  static void Describe(TypeBuilder<Mesh>&) {}

 private:
  DeviceObject buffers_;
};

// Upright, with its front toward -z and the uv (0, 0) at the bottom left.
class QuadMesh final : public Mesh {
 public:
  Geometry MakeGeometry() const override;

  static void Describe(TypeBuilder<QuadMesh>&) {}
};

class SphereMesh final : public Mesh {
 public:
  static constexpr int kMinSegments = 4;
  // Keeps the vertices within reach of 16-bit indices.
  static constexpr int kMaxSegments = 256;

  Geometry MakeGeometry() const override;

  static void Describe(TypeBuilder<SphereMesh>& type);

 private:
  // Around the equator; there are half as many from pole to pole.
  int segments_ = 32;
};

}  // namespace platform
