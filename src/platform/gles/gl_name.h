// Owns one OpenGL object. Its context must be current when it is made and when it ends.
#pragma once

#include <GLES3/gl3.h>

namespace platform::gles {

// For the kinds that come in arrays, as in GlName<glGenTextures, glDeleteTextures>.
template <auto Generate, auto Delete>
class GlName {
 public:
  GlName() { Generate(1, &name_); }
  ~GlName() { Delete(1, &name_); }
  GlName(const GlName&) = delete;
  GlName& operator=(const GlName&) = delete;

  operator GLuint() const noexcept { return name_; }

 private:
  GLuint name_ = 0;
};

}  // namespace platform::gles
