// A multicast event. The subscriber list is immutable and replaced by compare-and-swap on
// every change, so a raise that is under way calls the list as it was when it began, and
// subscribing or unsubscribing from any thread (or from inside a handler) is safe.
//
//   platform::Event<const std::string&> changed;
//   auto id = changed.Add([](const std::string& s) { ... });
//   changed.Raise("x");
//   changed.Remove(id);
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

using HandlerId = std::uint64_t;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : list_(std::make_shared<const List>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Adds a handler at the end under a fresh id, which is returned.
  HandlerId Add(Handler handler) {
    const HandlerId id = NextId();
    Add(id, std::move(handler));
    return id;
  }

  // Adds a handler under a caller-chosen id; the same id may be added several times.
  void Add(HandlerId id, Handler handler) {
    Update([&](List& list) { list.push_back({id, handler}); });
  }

  // Removes the most recently added occurrence of the id; returns false when there is none.
  bool Remove(HandlerId id) {
    bool removed = false;
    Update([&](List& list) {
      removed = false;
      for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->id == id) {
          list.erase(std::next(it).base());
          removed = true;
          break;
        }
      }
    });
    return removed;
  }

  std::size_t size() const { return std::atomic_load(&list_)->size(); }
  bool empty() const { return size() == 0; }

  // Calls every handler in subscription order with the list read once at the start.
  void Raise(Args... args) const {
    const std::shared_ptr<const List> snapshot = std::atomic_load(&list_);
    for (const auto& entry : *snapshot) entry.handler(args...);
  }

 private:
  struct Entry {
    HandlerId id;
    Handler handler;
  };
  using List = std::vector<Entry>;

  template <class F>
  void Update(F&& change) {
    std::shared_ptr<const List> current = std::atomic_load(&list_);
    for (;;) {
      auto next = std::make_shared<List>(*current);
      change(*next);
      std::shared_ptr<const List> replacement = std::move(next);
      if (std::atomic_compare_exchange_weak(&list_, &current, replacement)) return;
    }
  }

  static HandlerId NextId() {
    static std::atomic<HandlerId> counter{1};
    return counter.fetch_add(1, std::memory_order_relaxed);
  }

  // Reached only through the std::atomic_* functions: the phone's standard library has no
  // std::atomic<std::shared_ptr>.
  std::shared_ptr<const List> list_;
};

}  // namespace platform
