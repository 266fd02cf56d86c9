// The start-up test world: a frame loop, a world with the start-up scene's objects (the Main
// component, its loading screen widgets and its update prompt), the service doubles and a
// log capture. Tests drive frames one by one and read what the loading screen shows.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "bootstrap/main.h"
#include "bootstrap/version_data.h"
#include "platform/core/log.h"
#include "platform/loop/frame_loop.h"
#include "platform/scene/world.h"
#include "platform/ui/widgets.h"
#include "support/doubles.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

// Reaches the private parts of Main that tests set up or call directly.
struct MainTestAccess {
  static platform::Ref<platform::ui::Text>& descText(Main& main) { return main.descText; }
  static platform::Ref<platform::ui::Text>& progressText(Main& main) { return main.progressText; }
  static platform::Ref<platform::ui::Slider>& progressBar(Main& main) { return main.progressBar; }
  static platform::Ref<platform::SceneObject>& loadingUI(Main& main) { return main.loadingUI; }
  static platform::Ref<platform::SceneObject>& updateUI(Main& main) { return main.updateUI; }
  static std::shared_ptr<platform::runtime::CodeModule>& hotUpdateAss() { return Main::_hotUpdateAss; }
  static platform::Task<> LoadMetadataForAOTAssemblies(Main& main) { return main.LoadMetadataForAOTAssemblies(); }
  static platform::Task<> LoadDataForHotAssemblies(Main& main) { return main.LoadDataForHotAssemblies(); }
  static void process(Main& main, const std::string& desc, float percent) { main.process(desc, percent); }
};

namespace Tovra::Data {
struct VersionDataTestAccess {
  static void Set(std::shared_ptr<VersionData> remote, std::shared_ptr<VersionData> local) {
    VersionData::remote_ = std::move(remote);
    VersionData::local_ = std::move(local);
  }
};
}  // namespace Tovra::Data

namespace tovra_test {

// What the loading screen shows.
struct Display {
  std::string desc;
  std::string percent;
  float bar = 0;

  friend bool operator==(const Display& a, const Display& b) {
    const float diff = a.bar - b.bar;
    return a.desc == b.desc && a.percent == b.percent && diff < 1e-6f && diff > -1e-6f;
  }
  friend void PrintTo(const Display& d, std::ostream* out) {
    *out << "{\"" << d.desc << "\", \"" << d.percent << "\", " << d.bar << "}";
  }
};

std::shared_ptr<Tovra::Data::VersionData> MakeVersion(int app, int content = 0, int asset = 0,
                                                      std::optional<std::string> android_url = std::nullopt);

class BootstrapTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 30;
  // Generous cap for loops that wait on worker threads.
  static constexpr int kMaxFrames = 5000;

  void SetUp() override;
  void TearDown() override;

  // The start-up scene: Main on its own object, the loading screen with its three widgets,
  // the update prompt inactive. `wire` false leaves every reference of Main unset;
  // `sequence` false disables the component so that its first-frame hook never runs and
  // tests can call its operations alone.
  std::shared_ptr<Main> CreateMain(bool wire = true, bool sequence = true);

  // The record built into the app (Resources/VersionData.json), or none.
  void SetLocalVersion(const std::shared_ptr<Tovra::Data::VersionData>& record);
  void RemoveLocalVersion();

  // The version records (remote 3.1.1 with an update link, local 3.0.0 unless given), one
  // "AotDlls" and one "HotDlls" asset for the platform, and the module of the "HotDlls"
  // image, whose launcher counts its runs in launcher_runs_ (or holds `types` when given).
  void UseStandardContent(int remote_app = 3, int local_app = 3,
                          std::optional<std::vector<platform::runtime::CodeType>> types = std::nullopt);

  void RunFrames(int frames, float seconds = kFrame);
  // Runs frames until `done` holds; false when the cap is reached first. Sleeps a little
  // between frames so that worker steps get to finish.
  bool RunUntil(const std::function<bool()>& done, int max_frames = kMaxFrames, float seconds = kFrame);

  Display Shown() const;
  // The texts of the log lines at one level.
  std::vector<std::string> Lines(platform::LogLevel level) const { return logs().Lines(level); }
  CaptureSink& logs() const { return **log_; }

  std::unique_ptr<platform::FrameLoop> loop_;
  std::unique_ptr<platform::World> world_;
  std::unique_ptr<ScopedLogCapture> log_;
  std::shared_ptr<Journal> journal_;
  std::shared_ptr<JournalSink> journal_sink_;
  std::shared_ptr<FakeContentSystem> content_;
  std::shared_ptr<FakeCodeRuntime> runtime_;
  std::shared_ptr<FakeAppServices> app_;
  TempFolder app_folder_;

  // The scene made by CreateMain.
  std::shared_ptr<Main> main_;
  std::shared_ptr<platform::SceneObject> loading_;
  std::shared_ptr<platform::SceneObject> prompt_;
  std::shared_ptr<platform::ui::Text> desc_;
  std::shared_ptr<platform::ui::Text> percent_;
  std::shared_ptr<platform::ui::Slider> bar_;

  std::shared_ptr<std::atomic<int>> launcher_runs_ = std::make_shared<std::atomic<int>>(0);
};

}  // namespace tovra_test
