#include "platform/core/object.h"

namespace platform {

void Object::Destroy() {
  if (destroying_ || destroyed()) return;
  destroying_ = true;
  OnDestroyed();
  destroyed_.store(true, std::memory_order_release);
}

}  // namespace platform
