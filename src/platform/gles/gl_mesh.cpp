#include "platform/gles/gl_mesh.h"

#include <cstddef>

namespace platform::gles {

namespace {

template <class T>
void Upload(GLenum kind, GLuint buffer, const std::vector<T>& data) {
  glBindBuffer(kind, buffer);
  glBufferData(kind, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), GL_STATIC_DRAW);
}

void DescribeInput(GLuint location, GLint floats, std::size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
}

}  // namespace

GlMesh::GlMesh(const Geometry& geometry) : index_count_(static_cast<GLsizei>(geometry.indices.size())) {
  glBindVertexArray(layout_);
  Upload(GL_ARRAY_BUFFER, vertices_, geometry.vertices);
  Upload(GL_ELEMENT_ARRAY_BUFFER, indices_, geometry.indices);
  DescribeInput(0, 3, offsetof(Vertex, position));
  DescribeInput(1, 3, offsetof(Vertex, normal));
  DescribeInput(2, 2, offsetof(Vertex, uv));
}

void GlMesh::Draw() const {
  glBindVertexArray(layout_);
  glDrawElements(GL_TRIANGLES, index_count_, GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace platform::gles
