// What a routine on the frame loop can wait for.
//
//   co_await platform::WaitUntil([] { return ready; });  // tested at each frame's beginning
//   co_await platform::Delay(500);                        // 500 ms of scaled time
//   co_await platform::RunOnWorker([] { heavy(); });      // back on the main thread after
//
// Compiler note: g++ 12 destroys the captures of a lambda expression written inside a
// co_await operand twice when the routine suspends there. A lambda that captures anything
// with a destructor (a string, a shared_ptr) is therefore named first:
//   auto work = [images] { Register(images); };
//   co_await platform::RunOnWorker(std::move(work));
#pragma once

#include <chrono>
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "platform/loop/frame_loop.h"

namespace platform {

// Waits until `condition` holds. The first test comes at the beginning of the frame after
// the one in which the wait begins; the routine goes on at the beginning of the first frame
// whose test is true. The condition lives in the routine's frame: pending waits cost the
// loop no allocation.
template <class Condition>
class [[nodiscard]] WaitUntilAwaiter final : private detail::ConditionWait {
 public:
  explicit WaitUntilAwaiter(Condition condition) : condition_(std::move(condition)) {
    this->test = [](detail::ConditionWait& self) {
      return static_cast<bool>(static_cast<WaitUntilAwaiter&>(self).condition_());
    };
  }
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> routine) {
    this->routine = routine;
    FrameLoop::Require().AddConditionWait(this);
  }
  void await_resume() const {
    if (this->error) std::rethrow_exception(this->error);
  }

 private:
  Condition condition_;
};

template <class Condition>
WaitUntilAwaiter<std::decay_t<Condition>> WaitUntil(Condition&& condition) {
  return WaitUntilAwaiter<std::decay_t<Condition>>(std::forward<Condition>(condition));
}

// A pause in scaled game time, counted in each frame's update phase; the routine goes on in
// the update phase of the first frame in which the summed scaled durations reach the pause.
class [[nodiscard]] DelayAwaiter final : private detail::PauseWait {
 public:
  explicit DelayAwaiter(double seconds) { remaining_seconds = seconds; }
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> routine) {
    this->routine = routine;
    FrameLoop::Require().AddPause(this);
  }
  void await_resume() const {
    if (this->error) std::rethrow_exception(this->error);
  }
};

inline DelayAwaiter Delay(int milliseconds) { return DelayAwaiter(milliseconds / 1000.0); }

// Runs `work` on a worker thread; once it has ended, successfully or not, the routine goes on
// on the main thread at the next update phase, where an error of the work is raised again.
class [[nodiscard]] WorkerAwaiter {
 public:
  explicit WorkerAwaiter(std::function<void()> work) : work_(std::move(work)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> routine);
  void await_resume() const {
    if (error_) std::rethrow_exception(error_);
  }

 private:
  std::function<void()> work_;
  std::exception_ptr error_;
};

inline WorkerAwaiter RunOnWorker(std::function<void()> work) { return WorkerAwaiter(std::move(work)); }

}  // namespace platform
