// The engine's frame loop: one main thread runs frames, each in fixed phases.
//
//   Begin    condition waits are tested (WaitUntil), then Begin handlers
//   Start    first-frame hooks of new components (the scene registers here)
//   Physics  trigger contacts
//   Update   pauses count scaled time, the main-thread dispatch queue is drained (worker
//            results, content completions, posted errors), then Update handlers
//   Render   every camera through the pipeline
//
// The player drives frames at a fixed step; tests call RunFrame with chosen durations.
//
//   platform::FrameLoop loop;          // becomes FrameLoop::Main()
//   loop.RunFrame(1.f / 30);
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/event.h"

namespace platform {

class WorkerPool;

enum class FramePhase { Begin, Start, Physics, Update, Render };

namespace detail {

// A routine suspended until a condition holds; lives in the awaiting coroutine's frame.
struct ConditionWait {
  // A plain function pointer rather than a virtual: the loop calls it for every pending wait
  // in every frame, straight from its list entry.
  using TestFn = bool (*)(ConditionWait&);
  TestFn test = nullptr;
  std::coroutine_handle<> routine;
  // A condition that raises ends the wait; the error is raised in the waiting routine.
  std::exception_ptr error;

 protected:
  ~ConditionWait() = default;
};

// A routine suspended for an amount of scaled time; lives in the awaiting coroutine's frame.
struct PauseWait {
  double remaining_seconds = 0;
  double elapsed_seconds = 0;
  // Frame count when the pause began: that frame's duration had passed before it, so it is
  // not counted.
  std::int64_t added_frame = 0;
  std::coroutine_handle<> routine;
  // Set when the loop ends before the pause does.
  std::exception_ptr error;
};

// A routine suspended until a service completes an operation. The loop only knows of it so that
// it can stop the routine when it ends first.
struct OperationWait {
  // Null once the routine has been resumed, by the operation or by the loop.
  std::coroutine_handle<> routine;
  bool stopped = false;
};

}  // namespace detail

class FrameLoop {
 public:
  // The first loop made on a thread while none is current becomes FrameLoop::Main().
  FrameLoop();
  // Finishes the worker jobs, then ends every routine still waiting on this loop with an
  // OperationCanceledError, so that no suspended routine outlives the loop.
  ~FrameLoop();
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  // The loop of the main thread, or null when there is none.
  static FrameLoop* Main() noexcept;
  // The main loop; raises InvalidOperationError when there is none.
  static FrameLoop& Require();

  // Runs one frame whose unscaled duration is `unscaled_seconds`.
  void RunFrame(float unscaled_seconds);

  // Time of the current frame.
  float delta_time() const noexcept { return delta_time_; }
  float unscaled_delta_time() const noexcept { return unscaled_delta_time_; }
  float time_scale() const noexcept { return time_scale_; }
  void set_time_scale(float scale);
  // Frames begun so far; 0 before the first.
  std::int64_t frame_count() const noexcept { return frame_count_; }
  // Sum of scaled frame durations.
  double time() const noexcept { return time_; }
  // Sum of unscaled frame durations.
  double unscaled_time() const noexcept { return unscaled_time_; }
  FramePhase phase() const noexcept { return phase_; }
  bool in_frame() const noexcept { return in_frame_; }
  // True while the loop is being torn down.
  bool stopping() const noexcept { return stopping_; }

  // Handlers run in the given phase, in the order added.
  HandlerId AddPhaseHandler(FramePhase phase, std::function<void()> handler);
  bool RemovePhaseHandler(FramePhase phase, HandlerId id);

  // The main-thread dispatch queue: callable from any thread, drained in the update phase.
  // An error raised by a queued item is logged as an unhandled exception.
  void Post(std::function<void()> work);

  // Quitting: the player ends its frame loop with this code.
  void RequestQuit(int exit_code);
  bool quit_requested() const noexcept { return quit_requested_; }
  int exit_code() const noexcept { return exit_code_; }

  WorkerPool& workers();

  // Used by the awaitables of awaitables.h.
  void AddConditionWait(detail::ConditionWait* wait);
  void AddPause(detail::PauseWait* wait);
  void AddOperationWait(std::weak_ptr<detail::OperationWait> wait);
  std::size_t pending_condition_waits() const noexcept { return waits_.size() + incoming_waits_.size(); }
  std::size_t pending_pauses() const noexcept { return pauses_.size() + incoming_pauses_.size(); }

 private:
  void RunPhase(FramePhase phase);
  void TestConditionWaits();
  void CountPauses();
  void DrainQueue();
  void CancelPendingRoutines();

  bool is_main_ = false;
  float delta_time_ = 0;
  float unscaled_delta_time_ = 0;
  float time_scale_ = 1;
  double time_ = 0;
  double unscaled_time_ = 0;
  std::int64_t frame_count_ = 0;
  FramePhase phase_ = FramePhase::Begin;
  bool in_frame_ = false;
  bool stopping_ = false;
  bool quit_requested_ = false;
  int exit_code_ = 0;

  struct WaitEntry {
    detail::ConditionWait::TestFn test;
    detail::ConditionWait* wait;
  };
  std::vector<WaitEntry> waits_;
  std::vector<WaitEntry> incoming_waits_;
  std::vector<detail::PauseWait*> pauses_;
  std::vector<detail::PauseWait*> incoming_pauses_;
  std::vector<std::weak_ptr<detail::OperationWait>> operation_waits_;

  std::mutex queue_mutex_;
  std::vector<std::function<void()>> queue_;
  std::vector<std::function<void()>> draining_;

  Event<> phase_handlers_[5];
  std::unique_ptr<WorkerPool> workers_;
};

}  // namespace platform
