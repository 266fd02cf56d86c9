#include "platform/loop/task.h"

#include "platform/core/log.h"
#include "platform/loop/frame_loop.h"

namespace platform {

namespace {

// A coroutine nobody holds: it starts at once and frees itself when it ends.
struct Detached {
  struct promise_type {
    Detached get_return_object() noexcept { return {}; }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { Log::Exception(std::current_exception()); }
  };
};

Detached Watch(Task<> task, FrameLoop* loop) {
  try {
    co_await task;
  } catch (...) {
    std::exception_ptr error = std::current_exception();
    // Raised again through the dispatch queue, whose drain logs it as unhandled.
    // The remembered loop may have ended since; then there is no queue left to raise it on.
    if (loop && FrameLoop::Main() == loop) {
      loop->Post([error] { std::rethrow_exception(error); });
    } else {
      Log::Exception(error);
    }
  }
}

}  // namespace

void Forget(Task<> task) {
  if (!task.valid()) return;
  Watch(std::move(task), FrameLoop::Main());
}

}  // namespace platform
