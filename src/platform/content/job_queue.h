// Blocking jobs on threads of their own, with their results delivered on the main thread. The frame
// loop's workers would not do: a slow server must not hold up other work, nor the loop's end.
//
//   platform::AsyncOperation<int> answer = queue.Run<int>([] { return 42; });
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "platform/loop/frame_loop.h"
#include "platform/loop/operation.h"
#include "platform/loop/worker_pool.h"

namespace platform {

class JobQueue {
 public:
  // With one thread, jobs run and complete in the order given.
  JobQueue(FrameLoop& loop, unsigned threads) : loop_(loop), threads_(threads) {}
  // Waits for the jobs that have begun. Every operation that has not completed yet fails with
  // OperationCanceledError, so that no routine goes on with the queue's owner gone.
  ~JobQueue() { *closed_ = true; }

  template <class T>
  AsyncOperation<T> Run(std::function<T()> job) {
    AsyncOperation<T> operation;
    threads_.Submit([this, operation, job = std::move(job)]() mutable {
      Outcome<T> outcome{std::move(operation), closed_};
      try {
        if (!*closed_) outcome.result.emplace(job());
      } catch (...) {
        outcome.error = std::current_exception();
      }
      loop_.Post(std::move(outcome));
    });
    return operation;
  }

 private:
  template <class T>
  struct Outcome {
    AsyncOperation<T> operation;
    std::shared_ptr<const std::atomic<bool>> closed;
    std::optional<T> result = std::nullopt;
    std::exception_ptr error = nullptr;

    void operator()() {
      if (*closed) error = std::make_exception_ptr(OperationCanceledError());
      error ? operation.Fail(error) : operation.Succeed(std::move(*result));
    }
  };

  FrameLoop& loop_;
  const std::shared_ptr<std::atomic<bool>> closed_ = std::make_shared<std::atomic<bool>>(false);
  WorkerPool threads_;
};

}  // namespace platform
