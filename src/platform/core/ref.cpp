#include "platform/core/ref.h"

#include "platform/core/type_name.h"

namespace platform::detail {

void RaiseAbsent(const std::type_info& type, bool set, const Object* object) {
  const std::string kind = CppTypeName(type);
  if (!set) throw NullReferenceError("A reference to a " + kind + " is used but has not been set.");
  if (!object) throw NullReferenceError("A reference is used whose " + kind + " no longer exists.");
  throw NullReferenceError("The " + kind + " '" + object->name() + "' is used after it has been destroyed.");
}

}  // namespace platform::detail
