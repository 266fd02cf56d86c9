// A launcher in an image of a little over 1 MiB.
#include "platform/core/log.h"
#include "platform/runtime/module_table.h"

extern const char kFilling[1 << 20] = "The large module has run.";

extern "C" void Run() { platform::Log::Info(kFilling); }

TOVRA_CODE_MODULE("Large", CodeType("Tovra.UI.Launcher", {PublicMethod("Run", &Run)}));
