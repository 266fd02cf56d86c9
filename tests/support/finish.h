// Runs frames until a task that waits for other threads has completed.
//
//   auto ann = tovra_test::Finish(platform::Content::Load<Character>("Speakers/Ann"));
#pragma once

#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/loop/frame_loop.h"
#include "platform/loop/task.h"

namespace tovra_test {

// Gives the task's result or raises its error.
template <class T>
T Finish(const platform::Task<T>& task) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!task.done()) {
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the task does not complete");
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    platform::FrameLoop::Require().RunFrame(1.f / 30);
  }
  return task.Result();
}

}  // namespace tovra_test
