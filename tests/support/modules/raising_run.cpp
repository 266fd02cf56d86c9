#include <exception>

#include "platform/runtime/module_table.h"

struct LauncherFault : std::exception {
  const char* what() const noexcept override { return "the launcher gave up"; }
};

static void Run() { throw LauncherFault(); }

TOVRA_CODE_MODULE("RaisingRun", CodeType("Tovra.UI.Launcher", {PublicMethod("Run", &Run)}));
