// Passes a buffer to a sink while the buffer is still being filled, in slices and on another thread,
// so that hashing and writing a large download do not slow its arrival. A small buffer never
// leaves the calling thread. The buffer must not move, and must outlive the follower.
#pragma once

#include <future>
#include <string_view>

#include "platform/content/file_io.h"

namespace platform {

class BufferFollower {
 public:
  explicit BufferFollower(ByteSink sink) : sink_(std::move(sink)) {}

  // `filled` is all of the buffer so far. Both raise what the sink has raised; Follow never waits,
  // and after Finish the sink has had every byte.
  void Follow(std::string_view filled);
  void Finish(std::string_view filled);

 private:
  const ByteSink sink_;
  std::size_t passed_ = 0;
  std::future<void> slice_;
};

}  // namespace platform
