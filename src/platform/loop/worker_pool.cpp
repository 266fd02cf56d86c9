/*
 * Threads take jobs from one locked queue in submission order; destruction lets them empty it
 * before joining them.
 */
#include "platform/loop/worker_pool.h"

#include <algorithm>

namespace platform {

WorkerPool::WorkerPool(unsigned threads) {
  // hardware_concurrency() may return 0 when the count is unknown; that still gives two threads.
  if (threads == 0) threads = std::max(2u, std::thread::hardware_concurrency());
  threads_.reserve(threads);
  for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { Run(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, or a worker about to sleep could miss the notification and block join().
    stopping_ = true;
  }
  ready_.notify_all();
  for (auto& thread : threads_) thread.join();
}

void WorkerPool::Submit(std::function<void()> work) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
  }
  ready_.notify_one();
}

void WorkerPool::Run() {
  for (;;) {
    std::function<void()> work;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and everything queued has been done
      work = std::move(queue_.front());
      queue_.pop_front();
    }
    // Runs unlocked, so other workers can take jobs and a job may call Submit.
    work();
  }
}

}  // namespace platform
