// Checked access to a reference that authors fill in, with an error that tells them where to look.
//
//   Required(target, *this, "target").position();   // "Gate (Teleporter) has no target."
#pragma once

#include <string>

#include "platform/core/ref.h"

namespace platform {

// Raises NullReferenceError, naming `holder` and the reference's `role` in it, when it is absent.
template <class T>
T& Required(const Ref<T>& ref, const Object& holder, const char* role) {
  if (IsPresent(ref)) return *ref;
  throw NullReferenceError(holder.ToString() + " has no " + role + (ref.empty() ? "." : ": it has been destroyed."));
}

}  // namespace platform
