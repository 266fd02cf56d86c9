// The start-up sequence as the engine runs it: frame by frame from the first-frame hook to
// the launcher, the update prompt, or the error that ends it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "bootstrap/bootstrap_fixture.h"
#include "platform/core/errors.h"

namespace tovra_test {
namespace {

using platform::LogLevel;
using platform::NetworkReachability;

const Display kNetwork{"检查网络中..", "0%", 0.f};
const Display kAt10{"资源加载中..", "10%", 0.1f};
const Display kAt20{"资源加载中..", "20%", 0.2f};
const Display kAt30{"程序加载中..", "30%", 0.3f};
const Display kAt50{"程序加载中..", "50%", 0.5f};
const Display kAt60{"程序加载中..", "60%", 0.6f};
const Display kAt100{"启动应用..", "100%", 1.f};

const std::vector<std::string> kFullRunLines = {
    "Running on platform: Android", "Checking for catalog updates.",
    "No catalogs to update.",       "VersionData Remote: v.3.1.1",
    "VersionData Local: v.3.0.0",   "RegisterMetadata: Basics, mode SuperSet, result OK",
};

class StartupSequenceTest : public BootstrapTest {};

TEST_F(StartupSequenceTest, ProgressThroughAWholeRun) {
  UseStandardContent();
  content_->check_script.push_back(Scripted<platform::CatalogIdList>::Later());
  content_->asset_script.push_back(Scripted<std::shared_ptr<platform::Asset>>::Later());
  content_->locations_script = {Scripted<platform::LocationList>::Later(), Scripted<platform::LocationList>::Later()};
  content_->assets_script = {Scripted<platform::AssetList>::Later(), Scripted<platform::AssetList>::Later()};
  CreateMain();
  EXPECT_FALSE(loading_->active());

  std::vector<Display> stops;
  loop_->RunFrame(kFrame);  // first frame: the sequence starts and waits for the catalog check
  EXPECT_TRUE(loading_->active());
  stops.push_back(Shown());
  content_->checks.at(0).Succeed(std::vector<std::string>{"catalog"});
  stops.push_back(Shown());
  content_->asset_ops.at(0).Succeed(MakeVersion(3, 1, 1));
  stops.push_back(Shown());
  content_->location_ops.at(0).Succeed(platform::LocationList{{"aot/Basics"}});
  stops.push_back(Shown());
  content_->asset_list_ops.at(0).Succeed(platform::AssetList{MakeTextAsset("Basics", "aot-image-1")});
  stops.push_back(Shown());
  ASSERT_TRUE(RunUntil([&] { return content_->location_ops.size() == 2; }));
  stops.push_back(Shown());
  content_->location_ops.at(1).Succeed(platform::LocationList{{"hot/Logic"}});
  stops.push_back(Shown());
  content_->asset_list_ops.at(1).Succeed(platform::AssetList{MakeTextAsset("Logic", "hot-image")});
  ASSERT_TRUE(RunUntil([&] { return *launcher_runs_ > 0; }));
  stops.push_back(Shown());

  EXPECT_EQ(stops, (std::vector<Display>{kAt10, kAt20, kAt20, kAt20, kAt30, kAt50, kAt60, kAt100}));
  EXPECT_EQ(content_->CallKinds(), (std::vector<std::string>{"FindNewerCatalogs", "ApplyCatalogs", "LoadByKey",
                                                             "FindLocations", "LoadAll", "FindLocations", "LoadAll"}));
  RunFrames(10);
  EXPECT_EQ(*launcher_runs_, 1);
  EXPECT_EQ(logs().Count(LogLevel::Exception), 0u);
}

TEST_F(StartupSequenceTest, WholeRunWithReadyContentEndsAtTheLauncher) {
  UseStandardContent();
  CreateMain();
  ASSERT_TRUE(RunUntil([&] { return *launcher_runs_ > 0; }));
  RunFrames(10);
  EXPECT_EQ(*launcher_runs_, 1);
  EXPECT_EQ(Shown(), kAt100);
  EXPECT_TRUE(loading_->active());  // the loaded logic takes it down, not the host
  EXPECT_FALSE(prompt_->active());
  EXPECT_EQ(logs().AllLines(), kFullRunLines);
  EXPECT_EQ(app_->effects(), std::vector<std::string>{});
  // Registration before the module load, the module load before the launcher.
  const auto journal = journal_->entries();
  const auto at = [&](const std::string& entry) {
    return std::find(journal.begin(), journal.end(), entry) - journal.begin();
  };
  EXPECT_LT(at("registered:aot-image-1"), at("load:hot-image"));
}

TEST_F(StartupSequenceTest, ReachableNetworkAtLaunchGoesOnWithinTheFirstFrame) {
  UseStandardContent();
  content_->check_script.push_back(Scripted<platform::CatalogIdList>::Later());
  CreateMain();
  loop_->RunFrame(kFrame);
  EXPECT_EQ(Shown(), kAt10);
  const auto lines = logs().AllLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Waiting for network"), 0);
  EXPECT_EQ(loop_->pending_pauses(), 0u);
}

class NetworkWaitTest : public BootstrapTest, public ::testing::WithParamInterface<float> {};

TEST_P(NetworkWaitTest, WaitsForTheNetworkThenPausesHalfASecondOfScaledTime) {
  const float scale = GetParam();
  const float frame = 0.1f;
  loop_->set_time_scale(scale);
  UseStandardContent();
  content_->check_script.push_back(Scripted<platform::CatalogIdList>::Later());
  app_->reachability = NetworkReachability::NotReachable;
  CreateMain();

  RunFrames(20, frame);
  EXPECT_EQ(Shown(), kNetwork);
  EXPECT_TRUE(loading_->active());
  EXPECT_TRUE(Lines(LogLevel::Info).size() == 1u);  // only the creation line
  EXPECT_TRUE(content_->calls().empty());

  app_->reachability = NetworkReachability::CarrierNetwork;
  const double before = loop_->time();
  loop_->RunFrame(frame);
  EXPECT_EQ(Lines(LogLevel::Info).back(), "Waiting for network");
  int frames = 1;
  while (Shown() == kNetwork && frames < 1000) {
    loop_->RunFrame(frame);
    ++frames;
  }
  EXPECT_EQ(Shown(), kAt10);
  EXPECT_GE(loop_->time() - before, 0.5 - 1e-6) << frames << " frames";
  const auto lines = Lines(LogLevel::Info);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Waiting for network"), 1);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, NetworkWaitTest, ::testing::Values(1.f, 0.5f, 2.f));

TEST_F(StartupSequenceTest, NetworkLostDuringThePauseWaitsAgain) {
  UseStandardContent();
  content_->check_script.push_back(Scripted<platform::CatalogIdList>::Later());
  app_->reachability = NetworkReachability::NotReachable;
  CreateMain();
  RunFrames(3);

  app_->reachability = NetworkReachability::LocalNetwork;
  loop_->RunFrame(kFrame);  // the wait ends, the pause begins
  app_->reachability = NetworkReachability::NotReachable;
  RunFrames(60);  // two seconds: the pause is over and the network is gone again
  EXPECT_EQ(Shown(), kNetwork);
  auto lines = Lines(LogLevel::Info);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Waiting for network"), 1);

  app_->reachability = NetworkReachability::LocalNetwork;
  ASSERT_TRUE(RunUntil([&] { return Shown() == kAt10; }, 100));
  lines = Lines(LogLevel::Info);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Waiting for network"), 2);
  EXPECT_EQ(content_->CallKinds(), std::vector<std::string>{"FindNewerCatalogs"});
}

TEST_F(StartupSequenceTest, NewerPublishedAppShowsThePromptAndGoesNoFurther) {
  UseStandardContent(/*remote_app=*/5, /*local_app=*/4);
  CreateMain();
  ASSERT_TRUE(RunUntil([&] { return prompt_->active(); }, 100));
  RunFrames(10);
  EXPECT_TRUE(loading_->active());
  EXPECT_EQ(Shown(), kAt20);
  EXPECT_EQ(content_->CallKinds(), (std::vector<std::string>{"FindNewerCatalogs", "LoadByKey"}));
  EXPECT_TRUE(runtime_->registrations().empty());
  EXPECT_TRUE(runtime_->loads().empty());
  EXPECT_EQ(*launcher_runs_, 0);
  EXPECT_EQ(logs().Count(LogLevel::Exception), 0u);
}

TEST_F(StartupSequenceTest, DestroyingMainDoesNotStopTheSequence) {
  UseStandardContent();
  content_->check_script.push_back(Scripted<platform::CatalogIdList>::Later());
  CreateMain();
  loop_->RunFrame(kFrame);
  main_->Destroy();
  main_.reset();  // only the sequence keeps the component now
  EXPECT_TRUE(Main::Instance.empty());
  content_->checks.at(0).Succeed(std::nullopt);
  ASSERT_TRUE(RunUntil([&] { return *launcher_runs_ > 0; }));
  EXPECT_EQ(Shown(), kAt100);
}

// ---- errors at each stage ----

struct StageFailure {
  const char* name;
  std::function<void(BootstrapTest&, FakeContentSystem&, FakeCodeRuntime&)> arrange;
  Display last;
  const char* error;
  bool prompt_due = false;  // the published app is newer
};

class StageFailureTest : public BootstrapTest, public ::testing::WithParamInterface<StageFailure> {
 protected:
  friend struct StageFailureAccess;
};

// The cases reach the fixture's scene through this.
struct StageFailureAccess {
  static void Unset(BootstrapTest& test, const std::string& field);
  static void NoLocal(BootstrapTest& test);
};

TEST_P(StageFailureTest, EndsTheSequenceKeepingTheLastDisplay) {
  const StageFailure& c = GetParam();
  UseStandardContent(c.prompt_due ? 5 : 3, 3);
  CreateMain();
  c.arrange(*this, *content_, *runtime_);
  ASSERT_TRUE(RunUntil([&] { return logs().Count(LogLevel::Exception) > 0; }, 500));
  RunFrames(10);
  const auto errors = Lines(LogLevel::Exception);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
  EXPECT_EQ(Shown(), c.last);
  EXPECT_FALSE(prompt_->active());
  EXPECT_EQ(*launcher_runs_, 0);
}

void Fail(FakeContentSystem& content, const std::string& kind) {
  auto error = ContentFailure(kind + " failed");
  if (kind == "check") content.check_script.push_back(Scripted<platform::CatalogIdList>::Fail(error));
  if (kind == "version") content.asset_script.push_back(Scripted<std::shared_ptr<platform::Asset>>::Fail(error));
  if (kind == "aot locations") content.locations_script.push_back(Scripted<platform::LocationList>::Fail(error));
  if (kind == "aot assets") content.assets_script.push_back(Scripted<platform::AssetList>::Fail(error));
  if (kind == "hot locations")
    content.locations_script = {Scripted<platform::LocationList>::FromStore(),
                                Scripted<platform::LocationList>::Fail(error)};
  if (kind == "hot assets")
    content.assets_script = {Scripted<platform::AssetList>::FromStore(), Scripted<platform::AssetList>::Fail(error)};
}

void HotAssets(FakeContentSystem& content, platform::AssetList assets) {
  content.assets_script = {Scripted<platform::AssetList>::FromStore(),
                           Scripted<platform::AssetList>::Now(std::move(assets))};
}

const Display kNothing{"", "", 0.f};

INSTANTIATE_TEST_SUITE_P(
    Stages, StageFailureTest,
    ::testing::Values(
        StageFailure{"missing loadingUI", [](auto& t, auto&, auto&) { StageFailureAccess::Unset(t, "loadingUI"); },
                     kNothing, "NullReferenceError"},
        StageFailure{"missing descText", [](auto& t, auto&, auto&) { StageFailureAccess::Unset(t, "descText"); },
                     kNothing, "NullReferenceError"},
        StageFailure{"catalog check fails", [](auto&, auto& c, auto&) { Fail(c, "check"); }, kAt10, "ContentError"},
        StageFailure{"catalog update yields no list",
                     [](auto&, auto& c, auto&) {
                       c.check_script.push_back(Scripted<platform::CatalogIdList>::Now(std::vector<std::string>{"a"}));
                       c.update_script.push_back(Scripted<platform::CatalogList>::Now(std::nullopt));
                     },
                     kAt10, "NullReferenceError"},
        StageFailure{"remote version load fails", [](auto&, auto& c, auto&) { Fail(c, "version"); }, kAt20,
                     "ContentError"},
        StageFailure{"no built-in version record", [](auto& t, auto&, auto&) { StageFailureAccess::NoLocal(t); }, kAt20,
                     "NullReferenceError"},
        StageFailure{"missing updateUI when the prompt is due",
                     [](auto& t, auto&, auto&) { StageFailureAccess::Unset(t, "updateUI"); }, kAt20,
                     "NullReferenceError", true},
        StageFailure{"metadata locations fail", [](auto&, auto& c, auto&) { Fail(c, "aot locations"); }, kAt20,
                     "ContentError"},
        StageFailure{"metadata assets fail", [](auto&, auto& c, auto&) { Fail(c, "aot assets"); }, kAt20,
                     "ContentError"},
        StageFailure{"metadata registration raises", [](auto&, auto&, auto& r) { r.FailRegistration("aot-image-1"); },
                     kAt30, "ModuleError"},
        StageFailure{"module locations fail", [](auto&, auto& c, auto&) { Fail(c, "hot locations"); }, kAt50,
                     "ContentError"},
        StageFailure{"module assets fail", [](auto&, auto& c, auto&) { Fail(c, "hot assets"); }, kAt60, "ContentError"},
        StageFailure{"no HotDlls asset", [](auto&, auto& c, auto&) { HotAssets(c, {}); }, kAt60,
                     "IndexOutOfRangeError"},
        StageFailure{"bad module image", [](auto&, auto& c, auto&) { HotAssets(c, {MakeTextAsset("Bad", "garbage")}); },
                     kAt60, "ModuleError"}),
    [](const ::testing::TestParamInfo<StageFailure>& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

void StageFailureAccess::Unset(BootstrapTest& test, const std::string& field) {
  auto& self = static_cast<StageFailureTest&>(test);
  Main& main = *self.main_;
  if (field == "loadingUI") MainTestAccess::loadingUI(main).reset();
  if (field == "descText") MainTestAccess::descText(main).reset();
  if (field == "updateUI") MainTestAccess::updateUI(main).reset();
}

void StageFailureAccess::NoLocal(BootstrapTest& test) { static_cast<StageFailureTest&>(test).RemoveLocalVersion(); }

// ---- the launcher step ----

struct LauncherCase {
  const char* name;
  std::function<std::vector<platform::runtime::CodeType>(std::shared_ptr<std::atomic<int>>)> types;
  int runs;
  const char* error;  // null: the sequence ends normally and silently
};

class LauncherTest : public BootstrapTest, public ::testing::WithParamInterface<LauncherCase> {};

TEST_P(LauncherTest, LooksUpAndCallsRun) {
  const LauncherCase& c = GetParam();
  UseStandardContent(3, 3, c.types(launcher_runs_));
  CreateMain();
  ASSERT_TRUE(RunUntil([&] { return Shown() == kAt100 && (!c.error || logs().Count(LogLevel::Exception) > 0); }));
  RunFrames(10);
  EXPECT_EQ(*launcher_runs_, c.runs);
  EXPECT_EQ(Shown(), kAt100);
  EXPECT_EQ(Lines(LogLevel::Info), kFullRunLines);
  EXPECT_TRUE(Lines(LogLevel::Error).empty());
  const auto errors = Lines(LogLevel::Exception);
  if (!c.error) {
    EXPECT_TRUE(errors.empty()) << errors[0];
  } else {
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
  }
}

using platform::runtime::CodeType;

INSTANTIATE_TEST_SUITE_P(
    Cases, LauncherTest,
    ::testing::Values(LauncherCase{"Run",
                                   [](auto runs) { return std::vector<CodeType>{LauncherType([runs] { ++*runs; })}; },
                                   1, nullptr},
                      LauncherCase{"NoLauncherType",
                                   [](auto runs) {
                                     return std::vector<CodeType>{
                                         CodeType("Tovra.UI.Other", {Method("Run", true, 0, [runs] { ++*runs; })})};
                                   },
                                   0, nullptr},
                      LauncherCase{"TypeNameInOtherCase",
                                   [](auto runs) {
                                     return std::vector<CodeType>{
                                         CodeType("tovra.ui.launcher", {Method("Run", true, 0, [runs] { ++*runs; })})};
                                   },
                                   0, nullptr},
                      LauncherCase{"NoRunMethod",
                                   [](auto runs) {
                                     return std::vector<CodeType>{CodeType(
                                         "Tovra.UI.Launcher", {Method("Start", true, 0, [runs] { ++*runs; })})};
                                   },
                                   0, nullptr},
                      LauncherCase{"TwoRunMethods",
                                   [](auto runs) {
                                     return std::vector<CodeType>{
                                         CodeType("Tovra.UI.Launcher", {Method("Run", true, 0, [runs] { ++*runs; }),
                                                                        Method("Run", true, 1, [runs] { ++*runs; })})};
                                   },
                                   0, "AmbiguousMatchError"},
                      LauncherCase{"RunRaises",
                                   [](auto runs) {
                                     return std::vector<CodeType>{LauncherType([runs] {
                                       ++*runs;
                                       throw std::runtime_error("launcher failed");
                                     })};
                                   },
                                   1, "InvocationError"},
                      LauncherCase{"RunNeedsATarget",
                                   [](auto runs) {
                                     return std::vector<CodeType>{
                                         CodeType("Tovra.UI.Launcher", {Method("Run", false, 0, [runs] { ++*runs; })})};
                                   },
                                   0, "InvalidOperationError"},
                      LauncherCase{"RunNeedsArguments",
                                   [](auto runs) {
                                     return std::vector<CodeType>{
                                         CodeType("Tovra.UI.Launcher", {Method("Run", true, 2, [runs] { ++*runs; })})};
                                   },
                                   0, "ArgumentError"}),
    [](const ::testing::TestParamInfo<LauncherCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovra_test
