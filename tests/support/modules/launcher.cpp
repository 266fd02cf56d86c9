#include "platform/app/application.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/runtime/module_table.h"

// Inline statics with external names: what two modules in one process would most readily share.
struct Launcher {
  static inline const std::string version = std::to_string(LAUNCHER_VERSION);

  static void Run() {
    static int runs = 0;
    platform::Log::Info(platform::Format("Launcher version {0}, run {1}", version, ++runs));
    platform::Application::Quit(0);
  }
};

TOVRA_CODE_MODULE("Launcher", CodeType("Tovra.UI.Launcher", {PublicMethod("Run", &Launcher::Run)}));
