/*
 * Checks where in a frame the FrameLoop runs its handlers, resumes waiting routines and does
 * posted work, and what becomes of routines that still wait when the loop is destroyed. Conditions
 * are tested at the beginning of a frame, while pauses, worker results and posted work come in the
 * update phase. Most tests write short lines with frame number and phase into a trace, which finds
 * the loop through FrameLoop::Require and so needs a living main loop. Errors in handlers and
 * posted work end up in the log, errors in a routine in its task.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/loop/awaitables.h"
#include "platform/loop/operation.h"
#include "platform/loop/task.h"
#include "support/log_capture.h"

namespace platform {
namespace {

const char* PhaseName(FramePhase phase) {
  // There is no default case, so that a compiler can warn when a phase has no name here.
  switch (phase) {
    case FramePhase::Begin:
      return "begin";
    case FramePhase::Start:
      return "start";
    case FramePhase::Physics:
      return "physics";
    case FramePhase::Update:
      return "update";
    case FramePhase::Render:
      return "render";
  }
  return "?";
}

// "frame:phase:what", so tests can assert where in the frame something happened.
struct Trace {
  std::vector<std::string> lines;
  void Add(const std::string& what) {
    FrameLoop& loop = FrameLoop::Require();
    lines.push_back(std::to_string(loop.frame_count()) + ":" + (loop.in_frame() ? PhaseName(loop.phase()) : "outside") +
                    ":" + what);
  }
};

class FrameLoopTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so the trace is gone before the loop. A routine left
  // waiting would be stopped only then, and it must not use the trace any more.
  FrameLoop loop;
  tovra_test::ScopedLogCapture log;
  Trace trace;
};

TEST_F(FrameLoopTest, PhasesRunInOrderAndTimeIsScaled) {
  // Handlers are added in a mixed order, so the order in the trace can only come from the phases.
  for (auto phase : {FramePhase::Render, FramePhase::Begin, FramePhase::Update, FramePhase::Start, FramePhase::Physics})
    loop.AddPhaseHandler(phase, [this] { trace.Add("handler"); });
  loop.set_time_scale(0.5f);
  loop.RunFrame(0.1f);
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"1:begin:handler", "1:start:handler", "1:physics:handler",
                                                   "1:update:handler", "1:render:handler"}));
  EXPECT_FLOAT_EQ(loop.delta_time(), 0.05f);
  EXPECT_FLOAT_EQ(loop.unscaled_delta_time(), 0.1f);
  EXPECT_NEAR(loop.time(), 0.05, 1e-9);
  // The tolerance is wider than for the scaled time because 0.1f differs from 0.1 by about 1.5e-9,
  // more than the 1e-9 allowed there.
  EXPECT_NEAR(loop.unscaled_time(), 0.1, 1e-7);
  EXPECT_THROW(loop.set_time_scale(-1.f), ArgumentOutOfRangeError);
}

TEST_F(FrameLoopTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
  loop.AddPhaseHandler(FramePhase::Update, [] { throw InvalidOperationError("broken component"); });
  loop.AddPhaseHandler(FramePhase::Update, [this] { trace.Add("second"); });
  loop.RunFrame(0.1f);
  EXPECT_EQ(trace.lines, std::vector<std::string>{"1:update:second"});
  EXPECT_EQ(log->Count(LogLevel::Exception), 1u);
}

// Takes references, which the routine keeps while it waits, so the trace and the flag must outlive
// it. Each test of the condition writes a line of its own, which makes the tests countable.
Task<> WaitForFlag(Trace& trace, const bool& flag) {
  trace.Add("waiting");
  co_await WaitUntil([&] {
    trace.Add("test");
    return flag;
  });
  trace.Add("resumed");
}

TEST_F(FrameLoopTest, ConditionIsFirstTestedInTheNextFrameAndResumesAtItsBeginning) {
  bool flag = true;  // already true: still not tested in the frame the wait began
  loop.AddPhaseHandler(FramePhase::Update, [&] {
    // The check keeps the handler from starting a second wait in frame 2. The first one begins in
    // the update phase of frame 1, after that frame's beginning has passed.
    if (loop.frame_count() == 1) Forget(WaitForFlag(trace, flag));
  });
  loop.RunFrame(0.1f);
  loop.RunFrame(0.1f);
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"1:update:waiting", "2:begin:test", "2:begin:resumed"}));
}

TEST_F(FrameLoopTest, ConditionIsTestedOncePerFrameUntilItHolds) {
  bool flag = false;
  // The routine runs up to its first wait as soon as it is called, hence the line
  // "0:outside:waiting" before any frame.
  Task<> task = WaitForFlag(trace, flag);
  loop.RunFrame(0.1f);
  loop.RunFrame(0.1f);
  flag = true;
  loop.RunFrame(0.1f);
  // This frame adds no line: once the condition has held, it is not tested again.
  loop.RunFrame(0.1f);
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"0:outside:waiting", "1:begin:test", "2:begin:test", "3:begin:test",
                                                   "3:begin:resumed"}));
  EXPECT_TRUE(task.succeeded());
}

Task<> WaitTwice(Trace& trace) {
  co_await WaitUntil([] { return true; });
  trace.Add("first");
  co_await WaitUntil([] { return true; });  // begun during a test pass: next frame
  trace.Add("second");
}

TEST_F(FrameLoopTest, AWaitBegunWhileTestingWaitsForTheNextFrame) {
  // Both conditions hold from the start, yet each wait costs a frame of its own.
  Task<> task = WaitTwice(trace);
  loop.RunFrame(0.1f);
  loop.RunFrame(0.1f);
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"1:begin:first", "2:begin:second"}));
}

Task<> WaitOnThrowingCondition() {
  co_await WaitUntil([]() -> bool { throw InvalidOperationError("condition broke"); });
}

TEST_F(FrameLoopTest, AConditionThatRaisesEndsTheWaitWithItsError) {
  Task<> task = WaitOnThrowingCondition();
  loop.RunFrame(0.1f);
  // The error does not leave RunFrame; it is kept in the task and raised when the result is asked
  // for.
  ASSERT_TRUE(task.failed());
  EXPECT_THROW(task.Result(), InvalidOperationError);
}

Task<> Pause(Trace& trace, int ms) {
  trace.Add("pause");
  co_await Delay(ms);
  trace.Add("resumed");
}

TEST_F(FrameLoopTest, PauseCountsScaledTimeInUpdatePhasesAfterItBegan) {
  loop.AddPhaseHandler(FramePhase::Update, [this] { trace.Add("update handler"); });
  // Uses up frame 1, so the pause begins between frames 1 and 2 and its fifth frame is number 6.
  loop.RunFrame(0.1f);
  trace.lines.clear();
  Task<> task = Pause(trace, 500);
  // 0.1 s frames: 0.1 .. 0.5 reaches the pause in the fifth frame after it began.
  for (int i = 0; i < 4; ++i) loop.RunFrame(0.1f);
  EXPECT_FALSE(task.done());
  loop.RunFrame(0.1f);
  EXPECT_TRUE(task.done());
  // Resumed in the update phase, before the frame's component updates.
  EXPECT_EQ(trace.lines[trace.lines.size() - 2], "6:update:resumed");
  EXPECT_EQ(trace.lines.back(), "6:update:update handler");
}

TEST_F(FrameLoopTest, PauseHonoursTheTimeScaleAndSkipsTheFrameItBeganIn) {
  struct Case {
    float scale;
    float frame;
    int frames_to_finish;
  } cases[] = {{1.f, 0.25f, 2}, {0.5f, 0.25f, 4}, {2.f, 0.25f, 1}, {0.f, 1.f, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    loop.set_time_scale(c.scale);
    int began_at_frame = -1;
    Task<> task;
    // Begin the pause inside a frame (at its beginning), as the start-up sequence does.
    HandlerId id = loop.AddPhaseHandler(FramePhase::Begin, [&] {
      if (began_at_frame < 0) {
        began_at_frame = static_cast<int>(loop.frame_count());
        task = Pause(trace, 500);
      }
    });
    int frames = 0;
    // The pause begins in this frame, which is not counted, nor does its time count for the pause;
    // at scale 2 it would otherwise be over with 0 frames.
    loop.RunFrame(c.frame);
    // The limit of 10 is what ends the loop for scale 0.
    while (!task.done() && frames < 10) {
      loop.RunFrame(c.frame);
      ++frames;
    }
    EXPECT_EQ(task.done() ? frames : -1, c.frames_to_finish);
    // The handler holds references to variables of this loop pass, so it must go before they do.
    loop.RemovePhaseHandler(FramePhase::Begin, id);
    // A paused routine must not outlive the test.
    loop.set_time_scale(1.f);
    while (!task.done()) loop.RunFrame(1.f);
  }
}

TEST_F(FrameLoopTest, WorkerRunsOffTheMainThreadAndResumesAtTheNextUpdatePhase) {
  std::atomic<bool> done{false};
  const std::thread::id main_thread = std::this_thread::get_id();
  std::thread::id worker_thread;
  // A routine made from a lambda reaches its captures through the lambda object, so that object
  // has a name and lives until the task is done.
  auto routine = [&]() -> Task<> {
    co_await RunOnWorker([&] {
      worker_thread = std::this_thread::get_id();
      // Set last: the main thread waits for this atomic, and seeing it true guarantees that it
      // also sees the thread id written before.
      done = true;
    });
    trace.Add("resumed");
    EXPECT_EQ(std::this_thread::get_id(), main_thread);
  };
  Task<> task = routine();
  while (!done) std::this_thread::yield();
  EXPECT_NE(worker_thread, std::this_thread::get_id());
  // The worker has ended; the completion may still be on its way to the queue.
  for (int i = 0; i < 1000 && !task.done(); ++i) {
    loop.RunFrame(0.01f);
    if (!task.done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(task.succeeded());
  // The number of frames depends on the timing of the threads, so only the part after the frame
  // number is compared.
  EXPECT_EQ(trace.lines.back().substr(trace.lines.back().find(':')), ":update:resumed");
}

TEST_F(FrameLoopTest, WorkerErrorIsRaisedAgainOnTheMainThread) {
  auto routine = []() -> Task<> { co_await RunOnWorker([] { throw ModuleError("bad image"); }); };
  Task<> task = routine();
  for (int i = 0; i < 1000 && !task.done(); ++i) {
    loop.RunFrame(0.01f);
    if (!task.done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(task.failed());
  EXPECT_THROW(task.Result(), ModuleError);
}

// The text is copied into both captures, and both callables are moved into their awaitables, which
// then hold the only usable copies while the routine waits. The count is captured by reference, as
// it lives in the routine's own frame.
Task<std::size_t> AwaitWithOwningCaptures(std::string text) {
  std::size_t seen = 0;
  auto work = [text, &seen] { seen = text.size(); };
  co_await RunOnWorker(std::move(work));
  auto condition = [text] { return text.size() > 10; };
  co_await WaitUntil(std::move(condition));
  co_return seen;
}

TEST_F(FrameLoopTest, AwaitablesKeepOwningCapturesAliveAcrossSuspension) {
  // 64 characters are too many for the short-string storage of the common libraries, so the
  // captured copies own heap memory and a lost capture would be noticed.
  Task<std::size_t> task = AwaitWithOwningCaptures(std::string(64, 'x'));
  for (int i = 0; i < 1000 && !task.done(); ++i) {
    loop.RunFrame(0.01f);
    if (!task.done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(task.succeeded());
  EXPECT_EQ(task.Result(), 64u);
}

TEST_F(FrameLoopTest, PostedWorkRunsInTheUpdatePhaseAndItsErrorsAreLogged) {
  std::thread poster([&] {
    loop.Post([&] { trace.Add("posted"); });
    loop.Post([] { throw ContentError("posted failure"); });
  });
  // After the join both pieces of work are queued, so a single frame is enough to run them.
  poster.join();
  loop.RunFrame(0.1f);
  EXPECT_EQ(trace.lines, std::vector<std::string>{"1:update:posted"});
  ASSERT_EQ(log->Count(LogLevel::Exception), 1u);
  EXPECT_NE(log->Lines(LogLevel::Exception)[0].find("posted failure"), std::string::npos);
}

TEST_F(FrameLoopTest, QuitRecordsTheExitCode) {
  EXPECT_FALSE(loop.quit_requested());
  loop.RequestQuit(3);
  EXPECT_TRUE(loop.quit_requested());
  EXPECT_EQ(loop.exit_code(), 3);
}

TEST(FrameLoopTeardownTest, RoutinesStillWaitingAreStoppedAndFreed) {
  // Counts the routines whose local variables still exist; the count returns to zero only when
  // each of them has been unwound or freed.
  struct Probe {
    int* live;
    explicit Probe(int* l) : live(l) { ++*live; }
    ~Probe() { --*live; }
  };
  int live = 0;
  std::vector<std::string> ends;
  tovra_test::ScopedLogCapture log;
  AsyncOperation<int> pending;
  // The kind selects what is waited for: 0 a condition, 1 a pause, 2 a worker, 3 an operation that
  // nobody completes in time.
  auto waits = [&](int kind) -> Task<> {
    Probe probe(&live);
    try {
      if (kind == 0) co_await WaitUntil([] { return false; });
      if (kind == 1) co_await Delay(60000);
      if (kind == 3) co_await pending;
      // The job itself may finish at once, but no frame runs in this test, so its result is never
      // delivered and this wait is stopped like the others.
      if (kind == 2) {
        auto work = [] {};
        co_await RunOnWorker(std::move(work));
      }
      ends.push_back("went on");
    } catch (const OperationCanceledError&) {
      ends.push_back("stopped");
      // Passed on so that the task ends as failed, which the test checks on the one it keeps.
      throw;
    }
  };
  // A routine that begins another wait while it is being stopped is stopped too.
  auto waits_again = [&]() -> Task<> {
    Probe probe(&live);
    try {
      co_await WaitUntil([] { return false; });
    } catch (const OperationCanceledError&) {
    }
    co_await Delay(1000);
  };
  // Lives outside the block, so its state can still be asked for after the loop has gone.
  Task<> kept;
  {
    FrameLoop loop;
    kept = waits(0);
    Forget(waits(1));
    Forget(waits(2));
    Forget(waits(3));
    Forget(waits_again());
    EXPECT_EQ(live, 5);
  }
  pending.Succeed(1);  // must not reach the routine that has been freed
  EXPECT_EQ(live, 0);
  EXPECT_EQ(ends, (std::vector<std::string>{"stopped", "stopped", "stopped", "stopped"}));
  EXPECT_TRUE(kept.failed());
  // Three of the stopped routines were forgotten and ended with the cancel error, but being
  // stopped is not logged as a failure.
  EXPECT_EQ(log->Count(LogLevel::Exception), 0u);
}

TEST(FrameLoopMainTest, OnlyTheFirstLoopIsTheMainOne) {
  // Holds only while no other loop is alive, so tests must not leave one behind.
  EXPECT_EQ(FrameLoop::Main(), nullptr);
  EXPECT_THROW(FrameLoop::Require(), InvalidOperationError);
  {
    FrameLoop first;
    // Does not take over the main role while the first loop lives; it is destroyed before the
    // first, as it was declared after it.
    FrameLoop second;
    EXPECT_EQ(FrameLoop::Main(), &first);
  }
  EXPECT_EQ(FrameLoop::Main(), nullptr);
}

}  // namespace
}  // namespace platform
