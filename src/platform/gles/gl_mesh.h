// A mesh's vertices and triangles in the driver's memory.
#pragma once

#include "platform/gles/gl_name.h"
#include "platform/pipeline/graphics_device.h"

namespace platform::gles {

class GlMesh {
 public:
  explicit GlMesh(const Geometry& geometry);

  // With the program and into the target that are bound.
  void Draw() const;

 private:
  GLsizei index_count_;
  GlName<glGenVertexArrays, glDeleteVertexArrays> layout_;
  GlName<glGenBuffers, glDeleteBuffers> vertices_;
  GlName<glGenBuffers, glDeleteBuffers> indices_;
};

}  // namespace platform::gles
