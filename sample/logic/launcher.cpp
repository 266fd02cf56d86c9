// The sample's application logic begins here: the host loads this module from the content and
// hands over by calling Tovra.UI.Launcher.Run.
#include "platform/app/application.h"
#include "platform/runtime/module_table.h"
#include "steps.h"

namespace Tovra::UI {

struct Launcher {
  static platform::Task<> Run() {
    co_await sample::FinishLoading();
    co_await sample::PlayDialogue();
    co_await sample::ShowFurAndBlur();
    co_await sample::FlyIntoTeleporter();
    platform::Application::Quit(0);
  }
};

}  // namespace Tovra::UI

TOVRA_CODE_MODULE("SampleLogic", CodeType("Tovra.UI.Launcher", {PublicMethod("Run", &Tovra::UI::Launcher::Run)}));
