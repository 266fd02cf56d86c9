// The sample's application logic begins here: the host loads this module from the content and
// hands over by calling Tovra.UI.Launcher.Run.
#include "bootstrap/main.h"
#include "bootstrap/version_data.h"
#include "platform/app/application.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/loop/awaitables.h"
#include "platform/runtime/module_table.h"

namespace Tovra::UI {

class Launcher {
 public:
  static platform::Task<> Run() {
    co_await FinishLoading();
    platform::Application::Quit(0);
  }

 private:
  // Long enough to read a step on the loading screen.
  static constexpr int kStepMilliseconds = 300;

  static platform::Task<> FinishLoading() {
    Main::Process("读取版本中..", 0.5f);
    platform::Log::Info(platform::Format("Sample logic: app {0}, content {1}", *Data::VersionData::Local(),
                                         *Data::VersionData::Remote()));
    co_await platform::Delay(kStepMilliseconds);

    Main::Process("准备就绪", 1);
    co_await platform::Delay(kStepMilliseconds);
    Main::Hide();
  }
};

}  // namespace Tovra::UI

TOVRA_CODE_MODULE("SampleLogic", CodeType("Tovra.UI.Launcher", {PublicMethod("Run", &Tovra::UI::Launcher::Run)}));
