// Render work as a list of typed commands. Recording touches no device; RenderContext::Execute runs
// the list. Buffers come from a pool and keep their memory, so a warm one records without allocating.
// Main thread only.
//
//   const auto cmd = platform::CommandBuffer::Take("Outline");   // back in the pool at the scope's end
//   cmd->SetGlobal("thickness", 2.f);
//   cmd->Blit(source, destination, material);
//   context.Execute(*cmd);
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/pipeline/material.h"
#include "platform/pipeline/texture.h"

namespace platform {

// What a blit reads or fills: a texture, or the temporary target taken under an id.
struct BlitTarget {
  BlitTarget(const Texture& texture) : where(texture.store()) {}
  BlitTarget(PropertyId temporary) : where(temporary) {}

  std::variant<std::shared_ptr<PixelStore>, PropertyId> where;
};

namespace command {

struct SetGlobal {
  PropertyId id;
  Vector4 value;
};
struct TakeTarget {
  PropertyId id;
  TextureDescriptor descriptor;
  TextureFilter filter;
};
struct ReleaseTarget {
  PropertyId id;
};
struct Blit {
  BlitTarget source;
  BlitTarget destination;
  Ref<Material> material;
};
struct BeginScope {
  std::string name;
};
struct EndScope {};

}  // namespace command

using Command = std::variant<command::SetGlobal, command::TakeTarget, command::ReleaseTarget, command::Blit,
                             command::BeginScope, command::EndScope>;

class CommandBuffer {
 public:
  struct ReturnToPool {
    void operator()(CommandBuffer* buffer) const noexcept;
  };
  using Pooled = std::unique_ptr<CommandBuffer, ReturnToPool>;

  // An empty buffer; errors in its commands bear the name.
  static Pooled Take(std::string_view name);

  const std::string& name() const noexcept { return name_; }
  const std::vector<Command>& commands() const noexcept { return commands_; }
  void Clear() noexcept { commands_.clear(); }

  // A global value stays until it is set again, also from frame to frame.
  void SetGlobal(std::string_view name, float value) { SetGlobal(name, Vector4(value, 0.f, 0.f, 0.f)); }
  void SetGlobal(std::string_view name, const Vector4& value);

  // A temporary target lasts until it is released, or else to the end of the camera's frame.
  void TakeTarget(PropertyId id, const TextureDescriptor& descriptor, TextureFilter filter);
  void ReleaseTarget(PropertyId id);

  // Fills the destination by drawing each pass of the material in turn. Without a material, or
  // with one that has no usable pass, it is a plain copy.
  void Blit(BlitTarget source, BlitTarget destination, Ref<Material> material = nullptr);

  // The commands that record() adds stand between a begin and an end marker, for profilers.
  template <class Record>
  void InProfilingScope(std::string name, const Record& record) {
    commands_.emplace_back(command::BeginScope{std::move(name)});
    record();
    commands_.emplace_back(command::EndScope{});
  }

 private:
  std::string name_;
  std::vector<Command> commands_;
  bool taken_ = false;
};

}  // namespace platform
