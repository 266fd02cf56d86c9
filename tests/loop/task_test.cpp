/*
 * Drives coroutines that return Task by hand and checks when their bodies run, where their errors
 * surface and when their frames are freed. A test completes an AsyncOperation with Succeed or
 * Fail, which resumes the awaiting routine before the call returns, so the expectations can follow
 * directly without a frame. Delays and the logging of forgotten errors depend on the fixture's
 * FrameLoop instead, and there the test has to advance time with RunFrame.
 */
#include "platform/loop/task.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/loop/awaitables.h"
#include "platform/loop/operation.h"
#include "support/log_capture.h"

namespace platform {
namespace {

class TaskTest : public ::testing::Test {
 protected:
  FrameLoop loop;
  tovra_test::ScopedLogCapture log;
  std::vector<std::string> trace;
};

Task<int> Immediate(std::vector<std::string>& trace) {
  trace.push_back("immediate");
  co_return 5;
}

Task<> FailsAtOnce() {
  throw InvalidOperationError("at once");
  // Never reached, but a co_ keyword in the body is what makes this function a coroutine. Without
  // it the throw would leave the call itself instead of being stored in the task.
  co_return;
}

Task<> Chain(std::vector<std::string>& trace, AsyncOperation<int> op) {
  trace.push_back("before");
  const int first = co_await Immediate(trace);
  trace.push_back("after immediate " + std::to_string(first));
  const int second = co_await op;
  trace.push_back("after op " + std::to_string(second));
}

TEST_F(TaskTest, StartsEagerlyAndGoesOnAtOnceAfterCompletedTasks) {
  AsyncOperation<int> op;
  Task<> task = Chain(trace, op);
  EXPECT_EQ(trace, (std::vector<std::string>{"before", "immediate", "after immediate 5"}));
  EXPECT_FALSE(task.done());
  op.Succeed(9);  // the awaiting routine goes on right here
  EXPECT_EQ(trace.back(), "after op 9");
  EXPECT_TRUE(task.succeeded());
}

TEST_F(TaskTest, ErrorsTravelThroughTheTaskNotTheCall) {
  Task<> task;
  EXPECT_NO_THROW(task = FailsAtOnce());
  EXPECT_TRUE(task.failed());
  EXPECT_THROW(task.Result(), InvalidOperationError);

  // Chain takes its operation by value, so this test relies on copies sharing one state: failing
  // op here ends the co_await on the copy inside the routine.
  AsyncOperation<int> op;
  Task<> waiting = Chain(trace, op);
  op.Fail(std::make_exception_ptr(ContentError("offline")));
  EXPECT_TRUE(waiting.failed());
  EXPECT_THROW(waiting.Result(), ContentError);
}

Task<> AwaitsTwo(Task<> inner, std::vector<std::string>& trace) {
  try {
    co_await inner;
  } catch (const Error& e) {
    trace.push_back(std::string("caught ") + e.what());
  }
}

TEST_F(TaskTest, AwaitRaisesTheInnerError) {
  Task<> outer = AwaitsTwo(FailsAtOnce(), trace);
  EXPECT_TRUE(outer.succeeded());
  EXPECT_EQ(trace, std::vector<std::string>{"caught at once"});
}

Task<> PausesThenFails() {
  co_await Delay(100);
  throw ArgumentError("late failure");
}

TEST_F(TaskTest, ForgottenRoutineErrorIsLoggedAsUnhandledThroughTheQueue) {
  Forget(FailsAtOnce());
  // Posted to the dispatch queue, not logged inside the call.
  EXPECT_EQ(log->Count(LogLevel::Exception), 0u);
  loop.RunFrame(0.016f);
  ASSERT_EQ(log->Count(LogLevel::Exception), 1u);
  EXPECT_NE(log->Lines(LogLevel::Exception)[0].find("at once"), std::string::npos);

  // Clearing lets the count of one below stand for the late failure alone.
  log->Clear();
  Forget(PausesThenFails());
  loop.RunFrame(0.2f);  // the pause ends in this frame's update phase; the error is posted
  loop.RunFrame(0.2f);
  ASSERT_EQ(log->Count(LogLevel::Exception), 1u);
  EXPECT_NE(log->Lines(LogLevel::Exception)[0].find("late failure"), std::string::npos);
}

TEST_F(TaskTest, FramesOfFinishedTasksAreFreedWhetherOrNotTheTaskIsKept) {
  struct Probe {
    int* live;
    explicit Probe(int* l) : live(l) { ++*live; }
    ~Probe() { --*live; }
  };
  int live = 0;
  // The lambda captures nothing and gets all it needs as parameters, because those are copied into
  // the coroutine frame, while captures would die with the lambda object.
  auto routine = [](int* counter, AsyncOperation<int> op) -> Task<> {
    Probe probe(counter);
    co_await op;
  };
  AsyncOperation<int> op1, op2;
  {
    Task<> kept = routine(&live, op1);
    Forget(routine(&live, op2));
    EXPECT_EQ(live, 2);
    op1.Succeed(1);
    op2.Succeed(2);
    // kept is still in scope, so zero shows that a routine's locals go when it finishes, not when
    // its last Task does.
    EXPECT_EQ(live, 0);
  }
  EXPECT_EQ(live, 0);
}

TEST_F(TaskTest, OperationsReportTheirStatus) {
  AsyncOperation<int> op;
  EXPECT_FALSE(op.done());
  EXPECT_THROW((void)op.Result(), InvalidOperationError);
  op.Succeed(4);
  EXPECT_EQ(op.Result(), 4);
  EXPECT_THROW(op.Succeed(5), InvalidOperationError);
}

}  // namespace
}  // namespace platform
