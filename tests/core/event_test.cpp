#include "platform/core/event.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

TEST(EventTest, CallsInSubscriptionOrderAndRemovesMostRecentOccurrence) {
  Event<int> event;
  std::vector<std::string> calls;
  const HandlerId shared = 42;
  event.Add(shared, [&](int v) { calls.push_back("first:" + std::to_string(v)); });
  event.Add([&](int v) { calls.push_back("middle:" + std::to_string(v)); });
  event.Add(shared, [&](int v) { calls.push_back("last:" + std::to_string(v)); });

  event.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first:1", "middle:1", "last:1"}));

  calls.clear();
  EXPECT_TRUE(event.Remove(shared));
  event.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first:2", "middle:2"}));

  EXPECT_TRUE(event.Remove(shared));
  EXPECT_FALSE(event.Remove(shared));
  EXPECT_EQ(event.size(), 1u);
}

TEST(EventTest, ARaiseUnderWayUsesTheListAsItWas) {
  Event<> event;
  std::vector<std::string> calls;
  HandlerId second = 0;
  event.Add([&] {
    calls.push_back("a");
    event.Remove(second);
    event.Add([&] { calls.push_back("late"); });
  });
  second = event.Add([&] { calls.push_back("b"); });

  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  calls.clear();
  event.Raise();
  // "b" is gone; the handler added during the first raise now runs, and adds another.
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "late"}));
}

TEST(EventTest, ConcurrentSubscriptionsAreNotLost) {
  Event<> event;
  std::atomic<int> count{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i) event.Add([&] { count.fetch_add(1); });
    });
  for (auto& t : threads) t.join();
  event.Raise();
  EXPECT_EQ(count.load(), 8 * 200);
}

}  // namespace
}  // namespace platform
