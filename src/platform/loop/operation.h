// AsyncOperation<T>: the handle of an operation that a service (such as the content system)
// completes later on the main thread. Copies share one state. Awaiting resumes the awaiting
// routine on the main thread when the operation completes and raises its error when it failed;
// when the frame loop ends first, the routine is stopped with OperationCanceledError.
//
//   platform::AsyncOperation<int> op;        // pending
//   op.Succeed(3);                            // on the main thread
//   int n = co_await op;
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/errors.h"
#include "platform/loop/frame_loop.h"

namespace platform {

template <class T>
class AsyncOperation {
  struct State {
    std::optional<T> result;
    std::exception_ptr error;
    std::vector<std::shared_ptr<detail::OperationWait>> waits;
  };

 public:
  // A new, pending operation.
  AsyncOperation() : state_(std::make_shared<State>()) {}

  bool done() const noexcept { return state_->result || state_->error; }
  const std::exception_ptr& error() const noexcept { return state_->error; }

  // The result; raises the operation's error, or InvalidOperationError while pending.
  const T& Result() const {
    if (!done()) throw InvalidOperationError("The operation has not completed yet.");
    if (state_->error) std::rethrow_exception(state_->error);
    return *state_->result;
  }

  // Completion, on the main thread. Awaiting routines go on here, in order.
  void Succeed(T value) {
    RequirePending();
    state_->result.emplace(std::move(value));
    ResumeWaits();
  }
  void Fail(std::exception_ptr error) {
    RequirePending();
    state_->error = std::move(error);
    ResumeWaits();
  }

  class Awaiter {
   public:
    explicit Awaiter(AsyncOperation operation) : operation_(std::move(operation)) {}
    bool await_ready() const noexcept { return operation_.done(); }
    void await_suspend(std::coroutine_handle<> routine) {
      wait_ = std::make_shared<detail::OperationWait>(detail::OperationWait{routine});
      operation_.state_->waits.push_back(wait_);
      if (FrameLoop* loop = FrameLoop::Main()) loop->AddOperationWait(wait_);
    }
    T await_resume() const {
      if (wait_ && wait_->stopped) throw OperationCanceledError();
      return operation_.Result();
    }

   private:
    AsyncOperation operation_;
    std::shared_ptr<detail::OperationWait> wait_;
  };
  Awaiter operator co_await() const { return Awaiter(*this); }

 private:
  void RequirePending() const {
    if (done()) throw InvalidOperationError("The operation has already completed.");
  }
  void ResumeWaits() {
    // A routine that goes on may drop this very handle, so nothing of it is touched afterwards.
    const auto waits = std::exchange(state_->waits, {});
    for (const auto& wait : waits)
      if (wait->routine) std::exchange(wait->routine, nullptr).resume();
  }

  std::shared_ptr<State> state_;
};

}  // namespace platform
