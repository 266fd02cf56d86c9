#include "platform/content/buffer_follower.h"

#include <chrono>
#include <utility>

namespace platform {

namespace {

// Large enough to be worth a thread.
constexpr std::size_t kMinSliceSize = 1 << 20;

}  // namespace

void BufferFollower::Follow(std::string_view filled) {
  if (filled.size() - passed_ < kMinSliceSize) return;
  if (slice_.valid()) {
    if (slice_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    slice_.get();
  }
  slice_ = std::async(std::launch::async, std::cref(sink_), filled.substr(std::exchange(passed_, filled.size())));
}

void BufferFollower::Finish(std::string_view filled) {
  if (slice_.valid()) slice_.get();
  sink_(filled.substr(std::exchange(passed_, filled.size())));
}

}  // namespace platform
