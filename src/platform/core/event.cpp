#include "platform/core/event.h"

namespace platform::detail {

HandlerId NextHandlerId() {
  static std::atomic<HandlerId> next{kNoHandler + 1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace platform::detail
