// AsyncOperation<T>: the handle of an operation that a service (such as the content system)
// completes later on the main thread. Copies share one state. Awaiting resumes the awaiting
// routine on the main thread when the operation completes and raises its error when it failed.
// Handles are released explicitly; nothing is released automatically.
//
//   platform::AsyncOperation<int> op;        // pending
//   op.Succeed(3);                            // on the main thread
//   int n = co_await op;
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/errors.h"
#include "platform/loop/frame_loop.h"

namespace platform {

enum class OperationStatus { None, Succeeded, Failed };

inline std::string_view EnumName(OperationStatus status) {
  switch (status) {
    case OperationStatus::None: return "None";
    case OperationStatus::Succeeded: return "Succeeded";
    case OperationStatus::Failed: return "Failed";
  }
  return "?";
}

template <class T>
class AsyncOperation {
  struct State {
    OperationStatus status = OperationStatus::None;
    std::optional<T> result;
    std::exception_ptr error;
    bool released = false;
    std::vector<std::coroutine_handle<>> awaiting;
    std::vector<std::function<void(const AsyncOperation&)>> completed;
  };

 public:
  // A new, pending operation.
  AsyncOperation() : state_(std::make_shared<State>()) {}

  static AsyncOperation FromResult(T value) {
    AsyncOperation op;
    op.Succeed(std::move(value));
    return op;
  }
  static AsyncOperation FromError(std::exception_ptr error) {
    AsyncOperation op;
    op.Fail(std::move(error));
    return op;
  }

  OperationStatus status() const noexcept { return state_->status; }
  bool IsDone() const noexcept { return state_->status != OperationStatus::None; }
  const std::exception_ptr& error() const noexcept { return state_->error; }

  // The result; raises the operation's error, or InvalidOperationError while pending.
  const T& Result() const {
    if (state_->status == OperationStatus::None) throw InvalidOperationError("The operation has not completed yet.");
    if (state_->error) std::rethrow_exception(state_->error);
    return *state_->result;
  }

  // Completion, on the main thread. Awaiting routines and callbacks run here, in order.
  void Succeed(T value) {
    Finish([&] {
      state_->result.emplace(std::move(value));
      state_->status = OperationStatus::Succeeded;
    });
  }
  void Fail(std::exception_ptr error) {
    Finish([&] {
      state_->error = std::move(error);
      state_->status = OperationStatus::Failed;
    });
  }
  // Completion from any thread: posted to the main frame loop's dispatch queue.
  void PostSucceed(T value) const {
    AsyncOperation self = *this;
    FrameLoop::Require().Post([self, value = std::move(value)]() mutable { self.Succeed(std::move(value)); });
  }
  void PostFail(std::exception_ptr error) const {
    AsyncOperation self = *this;
    FrameLoop::Require().Post([self, error]() mutable { self.Fail(error); });
  }

  // Runs `callback` once the operation completes (at once when it already has).
  void OnCompleted(std::function<void(const AsyncOperation&)> callback) {
    if (IsDone()) {
      callback(*this);
      return;
    }
    state_->completed.push_back(std::move(callback));
  }

  void Release() noexcept { state_->released = true; }
  bool released() const noexcept { return state_->released; }
  bool IsValid() const noexcept { return !state_->released; }

  bool await_ready() const noexcept { return IsDone(); }
  void await_suspend(std::coroutine_handle<> routine) { state_->awaiting.push_back(routine); }
  T await_resume() const {
    if (state_->error) std::rethrow_exception(state_->error);
    return *state_->result;
  }

 private:
  template <class F>
  void Finish(F&& set) {
    if (IsDone()) throw InvalidOperationError("The operation has already completed.");
    set();
    auto self = *this;  // keeps the state alive while routines resume
    auto awaiting = std::move(state_->awaiting);
    auto callbacks = std::move(state_->completed);
    for (auto& cb : callbacks) cb(self);
    for (auto routine : awaiting) routine.resume();
  }

  std::shared_ptr<State> state_;
};

}  // namespace platform
