// Counts heap allocations made while frames run with waits that stay pending.
#include <gtest/gtest.h>

#include <vector>

#include "platform/loop/awaitables.h"
#include "platform/loop/task.h"
#include "support/allocation_counter.h"

namespace platform {
namespace {

Task<> WaitForever(const bool& flag) {
  co_await WaitUntil([&] { return flag; });
}
Task<> PauseLong() { co_await Delay(1000000); }

TEST(AllocationTest, PendingWaitsCostNoAllocationPerFrame) {
  FrameLoop loop;
  bool flag = false;
  std::vector<Task<>> tasks;
  for (int i = 0; i < 1000; ++i) tasks.push_back(WaitForever(flag));
  for (int i = 0; i < 100; ++i) tasks.push_back(PauseLong());
  loop.RunFrame(0.016f);  // takes the new waits in; may grow the lists once
  const long before = tovra_test::g_allocations.load();
  for (int i = 0; i < 50; ++i) loop.RunFrame(0.016f);
  EXPECT_EQ(tovra_test::g_allocations.load() - before, 0);
  flag = true;
  loop.RunFrame(2000.f);
  for (const auto& task : tasks) EXPECT_TRUE(task.done());
}

}  // namespace
}  // namespace platform
