// A linked program, and the values that it reads.
#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <vector>

#include "platform/pipeline/graphics_device.h"

namespace platform::gles {

class GlProgram {
 public:
  // Raises ShaderError with the driver's message.
  GlProgram(const std::string& vertex, const std::string& fragment);
  ~GlProgram() { glDeleteProgram(program_); }
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Sets every value, so that none is left over from another material.
  void Use(const DrawCall& call) const;

 private:
  struct Uniform {
    PropertyId id;
    GLint location;
    GLenum type;
  };

  // Owns the program from the start, so that it is deleted when compiling raises.
  GlProgram() : program_(glCreateProgram()) {}
  void Attach(GLenum stage, const std::string& text) const;
  void FindUniforms();

  GLuint program_;
  GLint world_from_mesh_ = -1;
  GLint clip_from_world_ = -1;
  std::vector<Uniform> uniforms_;
};

}  // namespace platform::gles
