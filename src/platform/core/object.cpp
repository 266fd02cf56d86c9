#include "platform/core/object.h"

namespace platform {

void Object::Destroy() {
  if (destroying_) return;
  CheckCanBeDestroyed();
  // OnDestroyed takes the object off its owner's list, which may hold the last share in it.
  const auto keep = weak_from_this().lock();
  destroying_ = true;
  OnDestroyed();
  destroyed_.store(true, std::memory_order_release);
}

}  // namespace platform
