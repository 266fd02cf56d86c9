// A multicast event. The subscriber list is immutable and replaced by compare-and-swap on
// every change, so a raise that is under way calls the list as it was when it began, and
// subscribing or unsubscribing from any thread (or from inside a handler) is safe.
//
//   platform::Event<const std::string&> changed;
//   auto id = changed.Add([](const std::string& s) { ... });
//   changed.Raise("x");
//   changed.Remove(id);
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

using HandlerId = std::uint64_t;
inline constexpr HandlerId kNoHandler = 0;

namespace detail {
// Not inline, so that the host and every code module count together.
HandlerId NextHandlerId();
}  // namespace detail

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  // A handler with an identity, which functions lack: its copies are the same subscriber.
  class Subscriber {
   public:
    Subscriber() = default;
    explicit Subscriber(Handler handler) {
      if (!handler) return;
      id_ = detail::NextHandlerId();
      handler_ = std::make_shared<const Handler>(std::move(handler));
    }

    bool empty() const noexcept { return handler_ == nullptr; }

   private:
    friend class Event;

    HandlerId id_ = kNoHandler;
    // Shared, so that building a new list never copies a handler that another thread is running.
    std::shared_ptr<const Handler> handler_;
  };

  Event() : list_(std::make_shared<const List>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Each adds at the end and returns the id to remove by. An empty one changes nothing, and a
  // subscriber that is added twice is called twice.
  HandlerId Add(Handler handler) { return Add(Subscriber(std::move(handler))); }
  HandlerId Add(const Subscriber& subscriber) {
    if (subscriber.empty()) return kNoHandler;
    Update([&](List& list) {
      list.push_back(subscriber);
      return true;
    });
    return subscriber.id_;
  }

  // Each removes the most recently added occurrence; returns false when there is none.
  bool Remove(const Subscriber& subscriber) { return Remove(subscriber.id_); }
  bool Remove(HandlerId id) {
    return Update([id](List& list) {
      const auto last = std::find_if(list.rbegin(), list.rend(), [id](const Subscriber& s) { return s.id_ == id; });
      if (last == list.rend()) return false;
      list.erase(std::next(last).base());
      return true;
    });
  }

  std::size_t size() const { return std::atomic_load(&list_)->size(); }
  bool empty() const { return size() == 0; }

  // Calls every handler in subscription order with the list read once at the start.
  void Raise(Args... args) const {
    const std::shared_ptr<const List> snapshot = std::atomic_load(&list_);
    for (const Subscriber& subscriber : *snapshot) (*subscriber.handler_)(args...);
  }

 private:
  using List = std::vector<Subscriber>;

  // `change` edits a copy of the list and tells whether it changed anything; so does the result.
  template <class F>
  bool Update(F&& change) {
    std::shared_ptr<const List> current = std::atomic_load(&list_);
    for (;;) {
      auto next = std::make_shared<List>(*current);
      if (!change(*next)) return false;
      std::shared_ptr<const List> replacement = std::move(next);
      if (std::atomic_compare_exchange_weak(&list_, &current, replacement)) return true;
    }
  }

  // Reached only through the std::atomic_* functions: the phone's standard library has no
  // std::atomic<std::shared_ptr>.
  std::shared_ptr<const List> list_;
};

}  // namespace platform
