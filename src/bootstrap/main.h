// Main: the controlling component of the start-up scene. It shows the loading screen, waits
// for a network, refreshes the content catalogs, checks the app version, loads the code
// modules and calls the launcher of the loaded application logic. The loaded logic reaches
// it through the statics Instance, Process and Hide.
//
//   Main::Process("登录中..", 0.8f);   // from the loaded logic: shows 80%
//   Main::Hide();                      // the logic is ready: take the loading screen down
#pragma once

#include <memory>
#include <string>

#include "platform/core/ref.h"
#include "platform/loop/task.h"
#include "platform/runtime/code_runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/widgets.h"

class Main : public platform::Component {
 public:
  Main() = default;

  // The live Main, or none; set on creation, cleared on destruction.
  static platform::Ref<Main> Instance;

  // The update prompt's actions (scene buttons bind them by name).
  void OnClickQuit();
  void OpenUrl();

  // Asks the content system for newer catalogs and loads any that are published. The call
  // never raises; failures surface where the task is awaited.
  platform::Task<> UpdateCatalog();

  // Progress for the loaded logic: `percent` is a fraction (1 = 100 percent), shown rounded
  // to whole percents. Raises NullReferenceError when no Main is alive.
  static void Process(const std::string& desc, float percent);
  // Takes the loading screen down; logs an error line when no Main is alive.
  static void Hide();

  static void Describe(platform::TypeBuilder<Main>& type);

 private:
  friend struct MainTestAccess;

  void OnCreate() override;
  void OnDestroy() override;
  void OnFirstFrame() override;

  // The start-up sequence; `self` keeps the component allocated for the whole run, because
  // destroying the component does not stop a sequence that is under way.
  static platform::Task<> RunStartupSequence(std::shared_ptr<Main> self);

  platform::Task<> LoadMetadataForAOTAssemblies();
  platform::Task<> LoadDataForHotAssemblies();

  // The one progress display; `percent` on the 0..100 scale.
  void process(const std::string& desc, float percent);

  // The application-logic module, held for the life of the app. Written on a worker thread
  // before the loading task resumes on the main thread, read only after that.
  static std::shared_ptr<platform::runtime::CodeModule> _hotUpdateAss;

  platform::Ref<platform::ui::Text> descText;
  platform::Ref<platform::ui::Text> progressText;
  platform::Ref<platform::ui::Slider> progressBar;
  platform::Ref<platform::SceneObject> loadingUI;
  platform::Ref<platform::SceneObject> updateUI;
};
