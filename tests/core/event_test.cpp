/*
 * Checks how an event keeps and calls its handlers: their order, their removal by subscriber or by
 * id, and changes made while a raise is under way. Handlers note their calls in local variables,
 * which each test compares with what it expects. The last two tests bring in threads, one to add
 * handlers before a raise and one to change the list during raises.
 */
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
  const Event<int>::Subscriber shared([&](int v) { calls.push_back("shared:" + std::to_string(v)); });
  event.Add(shared);
  event.Add([&](int v) { calls.push_back("middle:" + std::to_string(v)); });
  event.Add(shared);

  event.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"shared:1", "middle:1", "shared:1"}));

  calls.clear();
  // The later of the two entries goes, so the remaining one still runs before "middle".
  EXPECT_TRUE(event.Remove(shared));
  event.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"shared:2", "middle:2"}));

  EXPECT_TRUE(event.Remove(shared));
  EXPECT_FALSE(event.Remove(shared));
  EXPECT_EQ(event.size(), 1u);
}

TEST(EventTest, AnEmptyOrUnknownSubscriberChangesNothing) {
  Event<> event;
  event.Add([] {});
  EXPECT_FALSE(event.Remove(event.Add(nullptr)));
  event.Add(Event<>::Subscriber());
  EXPECT_FALSE(event.Remove(Event<>::Subscriber()));
  // Two subscribers made from separate lambdas are different, even if both do nothing.
  EXPECT_FALSE(event.Remove(Event<>::Subscriber([] {})));
  EXPECT_EQ(event.size(), 1u);
  EXPECT_NO_THROW(event.Raise());
}

TEST(EventTest, ARaiseUnderWayUsesTheListAsItWas) {
  Event<> event;
  std::vector<std::string> calls;
  HandlerId second = 0;
  event.Add([&] {
    calls.push_back("a");
    // "b" is removed before its turn but still runs in this raise, while "late" has to wait for
    // the next.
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

TEST(EventTest, OtherThreadsSubscribeAndUnsubscribeDuringRaises) {
  Event<> event;
  // A plain int will do, since only the main thread raises.
  int counted = 0;
  // The handler's own state must be neither copied nor lost while the list is rebuilt around it.
  event.Add([&counted, calls = 0]() mutable { counted = ++calls; });
  std::atomic<int> running{4};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      const Event<>::Subscriber own([] {});
      event.Add(own);
      for (int i = 0; i < 2000; ++i) {
        // The entry added before the loop stays, so each thread leaves one behind: 4 and the
        // counting handler make 5.
        event.Add(own);
        EXPECT_TRUE(event.Remove(own));
      }
      --running;
    });
  int raises = 0;
  for (; running > 0; ++raises) event.Raise();
  for (auto& t : threads) t.join();
  // A copy of the handler would carry its own count, and the two numbers would drift apart.
  EXPECT_EQ(counted, raises);
  EXPECT_EQ(event.size(), 5u);
}

}  // namespace
}  // namespace platform
