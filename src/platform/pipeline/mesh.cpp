/*
 * Builds the quad and the sphere from one shared grid, whose points a callback per shape bends
 * into place. Mesh::OnDevice turns the resulting geometry into device buffers through its
 * DeviceObject.
 */
#include "platform/pipeline/mesh.h"

#include <cmath>
#include <numbers>

#include "platform/core/text.h"
#include "platform/storage/type_registry.h"

TOVRA_REGISTER_TYPE(platform::Mesh, "Mesh");
TOVRA_REGISTER_TYPE(platform::QuadMesh, "QuadMesh");
TOVRA_REGISTER_TYPE(platform::SphereMesh, "SphereMesh");

namespace platform {

namespace {

// A sheet of columns x rows cells that vertex_at(uv) bends into shape.
template <class VertexAt>
Geometry MakeSheet(int columns, int rows, const VertexAt& vertex_at) {
  Geometry sheet;
  for (int row = 0; row <= rows; ++row)
    for (int column = 0; column <= columns; ++column)
      sheet.vertices.push_back(vertex_at(Vector2(column, row) / Vector2(columns, rows)));
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      // Vertices lie row by row, columns + 1 to a row, so the vertex above is that many further
      // on. In a 1 x 1 sheet, below is 0 and above is 2, which gives the triangles 0, 1, 3 and 0,
      // 3, 2.
      const int below = row * (columns + 1) + column;
      const int above = below + columns + 1;
      // The largest sphere, 256 x 128 cells, has 257 x 129 = 33153 vertices, so its highest index
      // still fits in 16 bits.
      for (const int index : {below, below + 1, above + 1, below, above + 1, above})
        sheet.indices.push_back(static_cast<std::uint16_t>(index));
    }
  }
  return sheet;
}

}  // namespace

DeviceId Mesh::OnDevice() {
  return buffers_.Get([this](GraphicsDevice& device) { return device.MakeMesh(MakeGeometry()); });
}

Geometry QuadMesh::MakeGeometry() const {
  return MakeSheet(1, 1, [](Vector2 uv) { return Vertex{Vector3(uv - 0.5f, 0.f), Vector3(0.f, 0.f, -1.f), uv}; });
}

Geometry SphereMesh::MakeGeometry() const {
  return MakeSheet(segments_, segments_ / 2, [](Vector2 uv) {
    // The columns at uv.x 0 and 1 share a longitude; doubling them lets the uv reach 1 at the
    // seam.
    const float longitude = 2 * std::numbers::pi_v<float> * uv.x;
    const float latitude = std::numbers::pi_v<float> * (uv.y - 0.5f);
    const float ring = std::cos(latitude);
    const Vector3 normal(ring * std::cos(longitude), std::sin(latitude), ring * std::sin(longitude));
    // The normal has length 1, so half of it gives a radius of 0.5.
    return Vertex{0.5f * normal, normal, uv};
  });
}

void SphereMesh::Describe(TypeBuilder<SphereMesh>& type) {
  type.Field("segments", &SphereMesh::segments_, [](int segments) {
    if (segments < kMinSegments || segments > kMaxSegments)
      throw ArgumentError(Format("expected a number from {0} to {1}", kMinSegments, kMaxSegments));
  });
}

}  // namespace platform
