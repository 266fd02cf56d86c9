#include "bootstrap/bootstrap_fixture.h"

#include <chrono>
#include <thread>

#include "platform/app/application.h"
#include "platform/assets/asset_file.h"
#include "platform/assets/resources.h"
#include "platform/content/content_system.h"
#include "platform/runtime/code_runtime.h"

namespace tovra_test {

std::shared_ptr<Tovra::Data::VersionData> MakeVersion(int app, int content, int asset,
                                                      std::optional<std::string> android_url) {
  auto record = std::make_shared<Tovra::Data::VersionData>();
  record->set_name("VersionData");
  record->AppVersion = app;
  record->ContentVersion = content;
  record->AssetVersion = asset;
  record->AndroidUrl = std::move(android_url);
  return record;
}

void BootstrapTest::SetUp() {
  loop_ = std::make_unique<platform::FrameLoop>();
  ASSERT_EQ(platform::FrameLoop::Main(), loop_.get()) << "another frame loop is still current";
  world_ = std::make_unique<platform::World>(*loop_);
  log_ = std::make_unique<ScopedLogCapture>();
  journal_ = std::make_shared<Journal>();
  journal_sink_ = std::make_shared<JournalSink>(journal_);
  platform::Log::AddSink(journal_sink_);

  content_ = std::make_shared<FakeContentSystem>();
  runtime_ = std::make_shared<FakeCodeRuntime>(journal_);
  app_ = std::make_shared<FakeAppServices>(journal_);
  platform::Content::SetSystem(content_);
  platform::runtime::Runtime::SetCurrent(runtime_);
  platform::Application::SetServices(app_);

  platform::Resources::SetAppFolder(app_folder_.path());

  Tovra::Data::VersionDataTestAccess::Set(nullptr, nullptr);
  MainTestAccess::hotUpdateAss().reset();
}

void BootstrapTest::TearDown() {
  // Let whatever routine is still under way run out: the network comes back and every
  // content operation fails, so each ends within a few frames and frees its frame.
  app_->reachability = platform::NetworkReachability::LocalNetwork;
  content_->FailEverything("The test has ended.");
  int quiet = 0;
  for (int i = 0; i < 500 && quiet < 3; ++i) {
    loop_->RunFrame(kFrame);
    const bool idle = content_->pending() == 0 && loop_->pending_condition_waits() == 0 && loop_->pending_pauses() == 0;
    quiet = idle ? quiet + 1 : 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  main_.reset();
  loading_.reset();
  prompt_.reset();
  desc_.reset();
  percent_.reset();
  bar_.reset();
  world_.reset();

  platform::Content::SetSystem(nullptr);
  platform::runtime::Runtime::SetCurrent(nullptr);
  platform::Application::SetServices(nullptr);
  platform::Log::RemoveSink(journal_sink_);
  log_.reset();
  Tovra::Data::VersionDataTestAccess::Set(nullptr, nullptr);
  MainTestAccess::hotUpdateAss().reset();
  Main::Instance.reset();
  loop_.reset();
  platform::Resources::SetAppFolder({});
}

std::shared_ptr<Main> BootstrapTest::CreateMain(bool wire, bool sequence) {
  auto canvas = world_->CreateObject("Canvas");
  loading_ = world_->CreateObject("LoadingUI");
  loading_->transform().SetParent(&canvas->transform());
  loading_->SetActive(false);  // the sequence shows it
  auto desc_object = world_->CreateObject("Desc");
  desc_object->transform().SetParent(&loading_->transform());
  desc_ = desc_object->AddComponent<platform::ui::Text>();
  auto percent_object = world_->CreateObject("Percent");
  percent_object->transform().SetParent(&loading_->transform());
  percent_ = percent_object->AddComponent<platform::ui::Text>();
  auto bar_object = world_->CreateObject("Bar");
  bar_object->transform().SetParent(&loading_->transform());
  bar_ = bar_object->AddComponent<platform::ui::Slider>();
  prompt_ = world_->CreateObject("UpdateUI");
  prompt_->transform().SetParent(&canvas->transform());
  prompt_->SetActive(false);

  main_ = world_->CreateObject("Main")->AddComponent<Main>();
  if (!sequence) main_->set_enabled(false);
  if (wire) {
    MainTestAccess::descText(*main_) = desc_;
    MainTestAccess::progressText(*main_) = percent_;
    MainTestAccess::progressBar(*main_) = bar_;
    MainTestAccess::loadingUI(*main_) = loading_;
    MainTestAccess::updateUI(*main_) = prompt_;
  }
  return main_;
}

void BootstrapTest::SetLocalVersion(const std::shared_ptr<Tovra::Data::VersionData>& record) {
  app_folder_.Write("Resources/VersionData.json", platform::WriteAsset(*record));
  // The engine keeps a resource that it has loaded; this stands for a fresh launch.
  platform::Resources::SetAppFolder(app_folder_.path());
}

void BootstrapTest::RemoveLocalVersion() {
  std::filesystem::remove(app_folder_.path() / "Resources" / "VersionData.json");
  platform::Resources::SetAppFolder(app_folder_.path());
}

void BootstrapTest::UseStandardContent(int remote_app, int local_app,
                                       std::optional<std::vector<platform::runtime::CodeType>> types) {
  content_->AddAsset("VersionData", MakeVersion(remote_app, 1, 1, "https://example.com/app"));
  SetLocalVersion(MakeVersion(local_app));
  content_->AddAsset("aot/Basics", MakeTextAsset("Basics", "aot-image-1"), {"AotDlls", "Android"});
  content_->AddAsset("hot/Logic", MakeTextAsset("Logic", "hot-image"), {"HotDlls", "Android"});
  auto runs = launcher_runs_;
  if (!types) types = std::vector<platform::runtime::CodeType>{LauncherType([runs] { ++*runs; })};
  runtime_->AddModule("hot-image", MakeModule("Logic", std::move(*types)));
}

void BootstrapTest::RunFrames(int frames, float seconds) {
  for (int i = 0; i < frames; ++i) loop_->RunFrame(seconds);
}

bool BootstrapTest::RunUntil(const std::function<bool()>& done, int max_frames, float seconds) {
  for (int i = 0; i < max_frames; ++i) {
    if (done()) return true;
    loop_->RunFrame(seconds);
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return done();
}

Display BootstrapTest::Shown() const {
  return Display{desc_ ? desc_->text() : "", percent_ ? percent_->text() : "", bar_ ? bar_->value() : 0.f};
}

}  // namespace tovra_test
