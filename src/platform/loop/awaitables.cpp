#include "platform/loop/awaitables.h"

#include "platform/core/errors.h"
#include "platform/loop/worker_pool.h"

namespace platform {

void WorkerAwaiter::await_suspend(std::coroutine_handle<> routine) {
  FrameLoop& loop = FrameLoop::Require();
  // The workers of a loop that is ending are gone.
  if (loop.stopping()) throw OperationCanceledError();
  loop.workers().Submit([this, routine, &loop] {
    try {
      work_();
    } catch (...) {
      error_ = std::current_exception();
    }
    // The awaiter lives in the suspended routine's frame, which stays put until resumed.
    loop.Post([this, routine, &loop] {
      // A loop that is ending does not let the routine go on with its work.
      if (loop.stopping()) error_ = std::make_exception_ptr(OperationCanceledError());
      routine.resume();
    });
  });
}

}  // namespace platform
