/*
 * Builds a program from two shader texts and feeds it from a draw call. The constructor attaches
 * both stages, links them and then lists the active uniforms; a failed compile or link raises
 * ShaderError with the driver's text. Use relies on the locations and types from that list, so a
 * draw makes no lookups by name.
 */
#include "platform/gles/gl_program.h"

#include <glm/gtc/type_ptr.hpp>

namespace platform::gles {

namespace {

// Longer messages are cut; the first errors are the ones that help.
constexpr GLsizei kMaxTextLength = 2048;

template <class GetLog>
std::string DriverMessage(GLuint object, GetLog get_log) {
  std::string text(kMaxTextLength, '\0');
  get_log(object, kMaxTextLength, nullptr, text.data());
  // The view is given its length because a plain literal would end at the zero byte. "bad\n"
  // followed by 2044 zeros becomes "bad", and for an empty log npos + 1 wraps to 0, which gives an
  // empty string.
  return text.substr(0, text.find_last_not_of(std::string_view("\n\0", 2)) + 1);
}

}  // namespace

GlProgram::GlProgram(const std::string& vertex, const std::string& fragment) : GlProgram() {
  Attach(GL_VERTEX_SHADER, vertex);
  Attach(GL_FRAGMENT_SHADER, fragment);
  glLinkProgram(program_);
  GLint linked = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &linked);
  if (!linked) throw ShaderError("linking: " + DriverMessage(program_, glGetProgramInfoLog));
  FindUniforms();
}

void GlProgram::Attach(GLenum stage, const std::string& text) const {
  const GLuint shader = glCreateShader(stage);
  // Attached and marked for deletion before compiling, so the throw below leaves no shader behind
  // once the program goes.
  glAttachShader(program_, shader);
  // From here on it lives as long as the program.
  glDeleteShader(shader);
  const char* source = text.c_str();
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled) return;
  const std::string where = stage == GL_VERTEX_SHADER ? "vertex stage: " : "fragment stage: ";
  throw ShaderError(where + DriverMessage(shader, glGetShaderInfoLog));
}

void GlProgram::FindUniforms() {
  // A name that the linked program doesn't use gives -1, and glUniform calls ignore that location.
  world_from_mesh_ = glGetUniformLocation(program_, "worldFromMesh");
  clip_from_world_ = glGetUniformLocation(program_, "clipFromWorld");
  GLint count = 0;
  glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &count);
  for (GLint index = 0; index < count; ++index) {
    char name[kMaxTextLength] = "";
    GLint elements = 0;
    GLenum type = 0;
    glGetActiveUniform(program_, index, kMaxTextLength, nullptr, &elements, &type, name);
    // The two matrices land in this list too, but their type matches none of the branches in Use.
    uniforms_.push_back({PropertyIdOf(name), glGetUniformLocation(program_, name), type});
  }
}

void GlProgram::Use(const DrawCall& call) const {
  // Must come first, because the glUniform calls write to the program in use.
  glUseProgram(program_);
  glUniformMatrix4fv(world_from_mesh_, 1, GL_FALSE, glm::value_ptr(call.world_from_mesh));
  glUniformMatrix4fv(clip_from_world_, 1, GL_FALSE, glm::value_ptr(call.clip_from_world));
  // Other types keep their zero, which for a sampler is the unit that holds a blit's source.
  for (const auto& [id, location, type] : uniforms_) {
    const Vector4 value = call.Value(id);
    if (type == GL_FLOAT) glUniform1f(location, value.x);
    if (type == GL_FLOAT_VEC2) glUniform2f(location, value.x, value.y);
    if (type == GL_FLOAT_VEC3) glUniform3f(location, value.x, value.y, value.z);
    if (type == GL_FLOAT_VEC4) glUniform4f(location, value.x, value.y, value.z, value.w);
  }
}

}  // namespace platform::gles
