#include "platform/runtime/module_table.h"
#include "platform/storage/type_registry.h"

namespace {

template <int>
struct Stored : platform::Object {
  static void Describe(platform::TypeBuilder<Stored>&) {}
};

}  // namespace

TOVRA_REGISTER_TYPE(Stored<1>, "Test.LeftBehind");
// The host has taken this name.
TOVRA_REGISTER_TYPE(Stored<2>, "Main");

TOVRA_CODE_MODULE("RaisingInitialiser", CodeType("Tovra.UI.Launcher", {}));
