#include "platform/pipeline/shader.h"

#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/storage/type_registry.h"

TOVRA_REGISTER_TYPE(platform::Shader, "Shader");

namespace platform {

namespace {

constexpr const char* kPreamble = R"(#version 300 es
precision highp float;
precision highp int;
uniform mat4 worldFromMesh;
uniform mat4 clipFromWorld;
)";

constexpr const char* kPlainVertexStage = R"(
layout(location = 0) in vec3 position;
layout(location = 2) in vec2 meshUv;
out vec2 uv;
void main() {
  uv = meshUv;
  gl_Position = clipFromWorld * worldFromMesh * vec4(position, 1.0);
}
)";

// The driver's messages then count the lines as the file's list does.
std::string NumberedFromOne(const std::vector<std::string>& lines) {
  std::string text = "#line 1\n";
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

}  // namespace

void ShaderPass::Describe(TypeBuilder<ShaderPass>& type) {
  type.Property(
          "tag", [](const ShaderPass& pass) { return pass.tag.name(); },
          [](ShaderPass& pass, const std::string& name) { pass.tag = PassTag(name); })
      .Field("blend", &ShaderPass::blend)
      .Field("testDepth", &ShaderPass::test_depth)
      .Field("writeDepth", &ShaderPass::write_depth)
      .Field("twoSided", &ShaderPass::two_sided)
      .Field("vertex", &ShaderPass::vertex)
      .Field("fragment", &ShaderPass::fragment);
}

void Shader::Describe(TypeBuilder<Shader>& type) {
  type.Field("shared", &Shader::shared_).Property("passes", &Shader::passes, &Shader::SetPasses);
}

void Shader::SetPasses(std::vector<ShaderPass> passes) {
  passes_ = std::move(passes);
  programs_ = std::vector<DeviceObject>(passes_.size());
}

std::optional<std::size_t> Shader::FindPass(PassTag tag) const {
  for (std::size_t i = 0; i < passes_.size(); ++i)
    if (passes_[i].tag == tag) return i;
  return std::nullopt;
}

DeviceId Shader::OnDevice(std::size_t pass) {
  return programs_.at(pass).Get([&](GraphicsDevice& device) { return Compile(device, passes_[pass]); });
}

DeviceId Shader::Compile(GraphicsDevice& device, const ShaderPass& pass) const {
  const std::string head = kPreamble + NumberedFromOne(shared_);
  try {
    return device.MakeProgram(head + (pass.vertex.empty() ? kPlainVertexStage : NumberedFromOne(pass.vertex)),
                              head + NumberedFromOne(pass.fragment));
  } catch (const ShaderError& error) {
    Log::Error(Format("The pass '{0}' of the shader '{1}' does not compile: {2}", pass.tag.name(),
                      key().empty() ? name() : key(), error.what()));
    return kNoDeviceId;
  }
}

}  // namespace platform
