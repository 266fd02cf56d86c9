#include "platform/loop/frame_loop.h"

#include <atomic>
#include <utility>

#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/loop/worker_pool.h"

namespace platform {

namespace {

std::atomic<FrameLoop*> g_main_loop{nullptr};

}  // namespace

FrameLoop::FrameLoop() {
  FrameLoop* expected = nullptr;
  is_main_ = g_main_loop.compare_exchange_strong(expected, this);
  // Reserve once so that typical numbers of pending waits never allocate inside a frame.
  waits_.reserve(64);
  incoming_waits_.reserve(64);
  pauses_.reserve(16);
  incoming_pauses_.reserve(16);
  queue_.reserve(16);
  draining_.reserve(16);
}

FrameLoop::~FrameLoop() {
  stopping_ = true;
  // Finish worker jobs first: their completions post to this loop's queue.
  workers_.reset();
  CancelPendingRoutines();
  if (is_main_) g_main_loop.store(nullptr);
}

void FrameLoop::CancelPendingRoutines() {
  // A routine that is stopped may begin another wait while it unwinds; a few rounds end
  // those too, and a routine that keeps waiting after that many is left alone.
  for (int round = 0; round < 16; ++round) {
    std::vector<detail::ConditionWait*> waits;
    for (const auto& entry : waits_) waits.push_back(entry.wait);
    for (const auto& entry : incoming_waits_) waits.push_back(entry.wait);
    waits_.clear();
    incoming_waits_.clear();
    std::vector<detail::PauseWait*> pauses = pauses_;
    pauses.insert(pauses.end(), incoming_pauses_.begin(), incoming_pauses_.end());
    pauses_.clear();
    incoming_pauses_.clear();
    std::vector<std::function<void()>> queued;
    {
      std::lock_guard lock(queue_mutex_);
      queued.swap(queue_);
    }
    const auto operation_waits = std::exchange(operation_waits_, {});
    if (waits.empty() && pauses.empty() && operation_waits.empty() && queued.empty()) return;

    for (auto* wait : waits) {
      wait->error = std::make_exception_ptr(OperationCanceledError());
      wait->routine.resume();
    }
    for (auto* pause : pauses) {
      pause->error = std::make_exception_ptr(OperationCanceledError());
      pause->routine.resume();
    }
    for (const auto& weak : operation_waits) {
      const auto wait = weak.lock();
      if (!wait || !wait->routine) continue;
      wait->stopped = true;
      std::exchange(wait->routine, nullptr).resume();
    }
    for (auto& work : queued) {
      try {
        work();
      } catch (const OperationCanceledError&) {
        // A stopped routine nobody awaited: its end is no error of the app.
      } catch (...) {
        Log::Exception(std::current_exception());
      }
    }
  }
}

FrameLoop* FrameLoop::Main() noexcept { return g_main_loop.load(); }

FrameLoop& FrameLoop::Require() {
  FrameLoop* loop = Main();
  if (!loop) throw InvalidOperationError("No frame loop is running: asynchronous waits need the main frame loop.");
  return *loop;
}

void FrameLoop::set_time_scale(float scale) {
  if (!(scale >= 0.f)) throw ArgumentOutOfRangeError("Time scale must be zero or greater.");
  time_scale_ = scale;
}

void FrameLoop::RunFrame(float unscaled_seconds) {
  if (in_frame_) throw InvalidOperationError("RunFrame was called from inside a frame.");
  if (!(unscaled_seconds >= 0.f)) throw ArgumentOutOfRangeError("A frame's duration must be zero or greater.");
  in_frame_ = true;
  ++frame_count_;
  unscaled_delta_time_ = unscaled_seconds;
  delta_time_ = unscaled_seconds * time_scale_;
  time_ += delta_time_;
  unscaled_time_ += unscaled_seconds;

  phase_ = FramePhase::Begin;
  TestConditionWaits();
  RunPhase(FramePhase::Begin);

  phase_ = FramePhase::Start;
  RunPhase(FramePhase::Start);

  phase_ = FramePhase::Physics;
  RunPhase(FramePhase::Physics);

  phase_ = FramePhase::Update;
  CountPauses();
  DrainQueue();
  RunPhase(FramePhase::Update);

  phase_ = FramePhase::Render;
  RunPhase(FramePhase::Render);

  in_frame_ = false;
}

void FrameLoop::RunPhase(FramePhase phase) { phase_handlers_[static_cast<int>(phase)].Raise(); }

HandlerId FrameLoop::AddPhaseHandler(FramePhase phase, std::function<void()> handler) {
  // One failing handler must not keep the others of its phase from running.
  return phase_handlers_[static_cast<int>(phase)].Add([handler = std::move(handler)] { RunHook(handler); });
}

bool FrameLoop::RemovePhaseHandler(FramePhase phase, HandlerId id) {
  return phase_handlers_[static_cast<int>(phase)].Remove(id);
}

void FrameLoop::AddConditionWait(detail::ConditionWait* wait) { incoming_waits_.push_back({wait->test, wait}); }

void FrameLoop::AddPause(detail::PauseWait* wait) {
  wait->added_frame = frame_count_;
  incoming_pauses_.push_back(wait);
}

void FrameLoop::AddOperationWait(std::weak_ptr<detail::OperationWait> wait) {
  // Finished waits are swept out only when the list would grow, which keeps adding cheap.
  if (operation_waits_.size() == operation_waits_.capacity())
    std::erase_if(operation_waits_, [](const auto& entry) { return entry.expired(); });
  operation_waits_.push_back(std::move(wait));
}

void FrameLoop::TestConditionWaits() {
  // Waits begun before this frame are tested now; those begun while testing wait for the
  // next frame, so every wait's first test comes in the frame after it began.
  waits_.insert(waits_.end(), incoming_waits_.begin(), incoming_waits_.end());
  incoming_waits_.clear();
  std::size_t kept = 0;
  const std::size_t count = waits_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const WaitEntry entry = waits_[i];
    bool done = false;
    try {
      done = entry.test(*entry.wait);
    } catch (...) {
      entry.wait->error = std::current_exception();
      done = true;
    }
    if (done) {
      entry.wait->routine.resume();
    } else {
      if (kept != i) waits_[kept] = entry;
      ++kept;
    }
  }
  waits_.resize(kept);
}

void FrameLoop::CountPauses() {
  pauses_.insert(pauses_.end(), incoming_pauses_.begin(), incoming_pauses_.end());
  incoming_pauses_.clear();
  std::size_t kept = 0;
  const std::size_t count = pauses_.size();
  for (std::size_t i = 0; i < count; ++i) {
    detail::PauseWait* pause = pauses_[i];
    if (pause->added_frame < frame_count_) pause->elapsed_seconds += delta_time_;
    if (pause->added_frame < frame_count_ && pause->elapsed_seconds >= pause->remaining_seconds) {
      pause->routine.resume();
    } else {
      pauses_[kept++] = pause;
    }
  }
  pauses_.resize(kept);
}

void FrameLoop::Post(std::function<void()> work) {
  std::lock_guard lock(queue_mutex_);
  queue_.push_back(std::move(work));
}

void FrameLoop::DrainQueue() {
  {
    std::lock_guard lock(queue_mutex_);
    if (queue_.empty()) return;
    std::swap(queue_, draining_);
  }
  for (auto& work : draining_) RunHook(work);
  draining_.clear();
}

void FrameLoop::RequestQuit(int exit_code) {
  quit_requested_ = true;
  exit_code_ = exit_code;
}

WorkerPool& FrameLoop::workers() {
  if (!workers_) workers_ = std::make_unique<WorkerPool>();
  return *workers_;
}

}  // namespace platform
