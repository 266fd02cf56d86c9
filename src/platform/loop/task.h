// platform::Task<T>: the coroutine type of the host's asynchronous routines.
//
// A task starts eagerly: calling the coroutine runs it on the calling thread up to its
// first wait that is still pending, then returns. Every error, raised before or after that
// point, is kept in the task and raised again where the task is awaited. Awaiting a task
// that has completed goes on at once; otherwise the awaiter goes on where the task
// completes. Tasks belong to the main thread: create, await and drop them there.
//
//   platform::Task<> Step() { co_await platform::Delay(500); Log::Info("done"); }
//   platform::Task<int> Answer() { co_return 42; }
//   platform::Forget(Step());   // nobody awaits: an error is logged as unhandled
#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/core/errors.h"

namespace platform {

template <class T = void>
class Task;

namespace detail {

struct TaskPromiseBase {
  std::coroutine_handle<> continuation;
  std::exception_ptr error;
  // Two owners: the running coroutine (until it finishes) and the Task handles.
  int refs = 1;
  bool done = false;

  std::suspend_never initial_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { error = std::current_exception(); }
};

template <class Promise>
struct FinalAwaiter {
  bool await_ready() const noexcept { return false; }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> self) noexcept {
    Promise& promise = self.promise();
    promise.done = true;
    std::coroutine_handle<> next = std::exchange(promise.continuation, nullptr);
    if (--promise.refs == 0) self.destroy();
    return next ? next : std::noop_coroutine();
  }
  void await_resume() const noexcept {}
};

template <class T>
struct TaskPromise : TaskPromiseBase {
  std::optional<T> value;
  Task<T> get_return_object() noexcept;
  FinalAwaiter<TaskPromise> final_suspend() noexcept { return {}; }
  template <class U>
  void return_value(U&& result) {
    value.emplace(std::forward<U>(result));
  }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
  Task<void> get_return_object() noexcept;
  FinalAwaiter<TaskPromise> final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::TaskPromise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  Task(const Task& other) noexcept : handle_(other.handle_) {
    if (handle_) ++handle_.promise().refs;
  }
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Task& operator=(Task other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~Task() { Release(); }

  bool valid() const noexcept { return static_cast<bool>(handle_); }
  bool done() const noexcept { return handle_ && handle_.promise().done; }
  bool failed() const noexcept { return done() && handle_.promise().error != nullptr; }
  bool succeeded() const noexcept { return done() && !handle_.promise().error; }
  std::exception_ptr error() const noexcept { return handle_ ? handle_.promise().error : nullptr; }

  // The result of a completed task; raises its error, or InvalidOperationError while pending.
  decltype(auto) Result() const {
    if (!done()) throw InvalidOperationError("The task has not completed yet.");
    if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    if constexpr (!std::is_void_v<T>) return (*handle_.promise().value);
  }

  // Awaiting: a completed task goes on at once; a pending one resumes the awaiter where it
  // completes. Only one routine may await a pending task.
  bool await_ready() const noexcept { return !handle_ || handle_.promise().done; }
  void await_suspend(std::coroutine_handle<> awaiter) {
    if (handle_.promise().continuation) throw InvalidOperationError("The task is already awaited by another routine.");
    handle_.promise().continuation = awaiter;
  }
  decltype(auto) await_resume() const {
    if (!handle_) throw InvalidOperationError("Awaiting an empty task.");
    if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    if constexpr (!std::is_void_v<T>) return std::move(*handle_.promise().value);
  }

 private:
  friend struct detail::TaskPromise<T>;
  explicit Task(Handle handle) noexcept : handle_(handle) { ++handle_.promise().refs; }
  void Release() noexcept {
    if (handle_ && --handle_.promise().refs == 0) handle_.destroy();
    handle_ = nullptr;
  }

  Handle handle_;
};

namespace detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
  return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept {
  return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

}  // namespace detail

// Lets a routine run without anyone awaiting it. An error that ends it is posted to the
// main-thread dispatch queue of the frame loop that was current when it started, where it
// is logged as an unhandled exception; with no frame loop it is logged at once.
void Forget(Task<> task);

}  // namespace platform
