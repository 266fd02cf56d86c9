/*
 * Records render commands into buffers that are reused from a static pool. Take hands out a free
 * buffer or adds one, and the deleter of the returned pointer clears it and marks it free.
 */
#include "platform/pipeline/command_buffer.h"

#include <algorithm>
#include <list>

namespace platform {

CommandBuffer::Pooled CommandBuffer::Take(std::string_view name) {
  // A list, since its elements stay in place as it grows and handed-out pointers remain valid.
  static std::list<CommandBuffer> pool;
  const auto free = std::find_if(pool.begin(), pool.end(), [](const CommandBuffer& buffer) { return !buffer.taken_; });
  CommandBuffer& buffer = free != pool.end() ? *free : pool.emplace_back();
  buffer.name_ = name;
  buffer.taken_ = true;
  return Pooled(&buffer);
}

void CommandBuffer::ReturnToPool::operator()(CommandBuffer* buffer) const noexcept {
  // Clearing now also lets go of the pixel stores that recorded blits hold.
  buffer->Clear();
  buffer->taken_ = false;
}

void CommandBuffer::SetGlobal(std::string_view name, const Vector4& value) {
  commands_.emplace_back(command::SetGlobal{PropertyIdOf(name), value});
}

void CommandBuffer::TakeTarget(PropertyId id, const TextureDescriptor& descriptor, TextureFilter filter) {
  commands_.emplace_back(command::TakeTarget{id, descriptor, filter});
}

void CommandBuffer::ReleaseTarget(PropertyId id) { commands_.emplace_back(command::ReleaseTarget{id}); }

void CommandBuffer::Blit(BlitTarget source, BlitTarget destination, Ref<Material> material) {
  commands_.emplace_back(command::Blit{std::move(source), std::move(destination), std::move(material)});
}

}  // namespace platform
