// Registration of supplementary metadata and loading of the application-logic module.
#include <gtest/gtest.h>

#include <thread>

#include "bootstrap/bootstrap_fixture.h"
#include "platform/core/errors.h"
#include "platform/storage/type_registry.h"

namespace tovra_test {
namespace {

using platform::LogLevel;
using platform::runtime::MetadataMode;
using platform::runtime::RegistrationResult;

class CodeModulesTest : public BootstrapTest {
 protected:
  void SetUp() override {
    BootstrapTest::SetUp();
    CreateMain(true, false);
    logs().Clear();
    journal_->Clear();
  }

  // Runs the task to its end through frames; worker steps resume in an update phase.
  void Finish(const platform::Task<>& task) {
    ASSERT_TRUE(RunUntil([&] { return task.done(); }));
  }
};

struct AotAsset {
  std::string name;
  std::string image;
  RegistrationResult code = RegistrationResult::OK;
};

TEST_F(CodeModulesTest, MetadataIsRegisteredForEachAssetInOrderWithItsCodeLogged) {
  const std::vector<std::vector<AotAsset>> cases = {
      {},
      {{"Basics", "image-a"}, {"Texts", "image-b"}},
      {{"Basics", "image-a"}, {"Lists", "image-b", RegistrationResult::AOT_ASSEMBLY_NOT_FIND}, {"Routines", "image-c"}},
  };
  for (std::size_t n = 0; n < cases.size(); ++n) {
    SCOPED_TRACE(::testing::Message() << cases[n].size() << " assets");
    // A fresh content system per case, so that the store holds only this case's assets.
    content_ = std::make_shared<FakeContentSystem>();
    platform::Content::SetSystem(content_);
    runtime_ = std::make_shared<FakeCodeRuntime>(journal_);
    platform::runtime::Runtime::SetCurrent(runtime_);
    logs().Clear();
    journal_->Clear();
    for (const auto& asset : cases[n]) {
      content_->AddAsset("aot/" + asset.name, MakeTextAsset(asset.name, asset.image), {"AotDlls", "Android"});
      runtime_->SetCode(asset.image, asset.code);
    }
    // Carrying only one of the two labels is not enough.
    content_->AddAsset("aot/ios", MakeTextAsset("ios", "image-ios"), {"AotDlls", "iOS"});
    content_->AddAsset("android-only", MakeTextAsset("other", "image-other"), {"Android"});

    platform::Task<> task = MainTestAccess::LoadMetadataForAOTAssemblies(*main_);
    EXPECT_EQ(Shown(), (Display{"程序加载中..", "30%", 0.3f}));
    Finish(task);
    ASSERT_TRUE(task.succeeded()) << platform::DescribeError(task.error());
    EXPECT_EQ(Shown(), (Display{"程序加载中..", "50%", 0.5f}));

    std::vector<std::string> expected_journal;
    std::vector<std::string> expected_lines;
    for (const auto& asset : cases[n]) {
      const std::string line = "RegisterMetadata: " + asset.name + ", mode SuperSet, result " +
                               std::string(platform::runtime::EnumName(asset.code));
      expected_journal.insert(expected_journal.end(),
                              {"register:" + asset.image, "registered:" + asset.image, "log:info:" + line});
      expected_lines.push_back(line);
    }
    EXPECT_EQ(Lines(LogLevel::Info), expected_lines);
    // Each line is written after its registration returned and before the next one began.
    EXPECT_EQ(journal_->entries(), expected_journal);

    for (const auto& registration : runtime_->registrations()) {
      EXPECT_EQ(registration.mode, MetadataMode::SuperSet);
      EXPECT_NE(registration.thread, std::this_thread::get_id());
    }
    ASSERT_EQ(content_->calls().size(), 2u);
    EXPECT_EQ(content_->calls()[0].kind, "FindLocations");
    EXPECT_EQ(content_->calls()[0].keys, (std::vector<std::string>{"AotDlls", "Android"}));
    EXPECT_EQ(content_->calls()[1].kind, "LoadAll");
    EXPECT_EQ(content_->calls()[1].keys.size(), cases[n].size());
  }
}

TEST_F(CodeModulesTest, TheLabelIsThePlatformName) {
  app_->platform_name = "iOS";
  platform::Task<> metadata = MainTestAccess::LoadMetadataForAOTAssemblies(*main_);
  Finish(metadata);
  platform::Task<> hot = MainTestAccess::LoadDataForHotAssemblies(*main_);
  Finish(hot);
  ASSERT_GE(content_->calls().size(), 3u);
  EXPECT_EQ(content_->calls()[0].keys, (std::vector<std::string>{"AotDlls", "iOS"}));
  EXPECT_EQ(content_->calls()[2].keys, (std::vector<std::string>{"HotDlls", "iOS"}));
}

TEST_F(CodeModulesTest, MetadataWorkerErrorStopsAtTheFailingAsset) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
  };
  const std::vector<Case> cases = {
      {"registration raises",
       [this] {
         runtime_->FailRegistration("image-b");
         content_->assets_script.push_back(Scripted<platform::AssetList>::Now(
             {MakeTextAsset("a", "image-a"), MakeTextAsset("b", "image-b"), MakeTextAsset("c", "image-c")}));
       }},
      {"absent element",
       [this] {
         content_->assets_script.push_back(Scripted<platform::AssetList>::Now(
             {MakeTextAsset("a", "image-a"), nullptr, MakeTextAsset("c", "image-c")}));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    runtime_ = std::make_shared<FakeCodeRuntime>(journal_);
    platform::runtime::Runtime::SetCurrent(runtime_);
    logs().Clear();
    c.arrange();
    platform::Task<> task = MainTestAccess::LoadMetadataForAOTAssemblies(*main_);
    Finish(task);
    ASSERT_TRUE(task.failed());
    EXPECT_EQ(Lines(LogLevel::Info), std::vector<std::string>{"RegisterMetadata: a, mode SuperSet, result OK"});
    std::vector<std::string> registered;
    for (const auto& r : runtime_->registrations()) registered.push_back(r.image);
    EXPECT_EQ(registered.back(), registered.size() == 2 ? "image-b" : "image-a");
    EXPECT_EQ(std::count(registered.begin(), registered.end(), "image-c"), 0);
    EXPECT_EQ(Shown(), (Display{"程序加载中..", "30%", 0.3f}));
  }
}

TEST_F(CodeModulesTest, FailedContentOperationsSurfaceAtTheAwaitAndKeepTheDisplay) {
  struct Case {
    const char* name;
    bool hot;
    bool fail_locations;
    Display before;
    Display after;
  };
  const Display at20{"资源加载中..", "20%", 0.2f};
  const Display at50{"程序加载中..", "50%", 0.5f};
  const Display at60{"程序加载中..", "60%", 0.6f};
  const std::vector<Case> cases = {
      {"metadata locations", false, true, at20, at20},
      {"metadata assets", false, false, at20, at20},
      {"module locations", true, true, at50, at50},
      {"module assets", true, false, at50, at60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MainTestAccess::process(*main_, c.before.desc, c.before.bar * 100);
    if (c.fail_locations) {
      content_->locations_script.push_back(Scripted<platform::LocationList>::Later());
    } else {
      content_->assets_script.push_back(Scripted<platform::AssetList>::Later());
    }
    platform::Task<> task =
        c.hot ? MainTestAccess::LoadDataForHotAssemblies(*main_) : MainTestAccess::LoadMetadataForAOTAssemblies(*main_);
    ASSERT_FALSE(task.done());
    if (c.fail_locations)
      content_->location_ops.back().Fail(ContentFailure("catalog lookup failed"));
    else
      content_->asset_list_ops.back().Fail(ContentFailure("integrity check failed"));
    ASSERT_TRUE(task.failed());
    EXPECT_THROW(task.Result(), platform::ContentError);
    EXPECT_EQ(Shown(), c.after);
    EXPECT_TRUE(runtime_->registrations().empty());
    EXPECT_TRUE(runtime_->loads().empty());
  }
  EXPECT_EQ(MainTestAccess::hotUpdateAss(), nullptr);
}

TEST_F(CodeModulesTest, OnlyTheFirstHotAssetIsLoadedAsTheModule) {
  auto logic = MakeModule("Logic", {});
  auto other = MakeModule("Other", {});
  runtime_->AddModule("hot-first", logic);
  runtime_->AddModule("hot-second", other);
  content_->AddAsset("hot/first", MakeTextAsset("First", "hot-first"), {"HotDlls", "Android"});
  content_->AddAsset("hot/second", MakeTextAsset("Second", "hot-second"), {"HotDlls", "Android"});

  platform::Task<> task = MainTestAccess::LoadDataForHotAssemblies(*main_);
  EXPECT_EQ(Shown(), (Display{"程序加载中..", "60%", 0.6f}));
  Finish(task);
  ASSERT_TRUE(task.succeeded()) << platform::DescribeError(task.error());
  EXPECT_EQ(Shown(), (Display{"程序加载中..", "70%", 0.7f}));
  EXPECT_EQ(MainTestAccess::hotUpdateAss(), logic);
  const auto loads = runtime_->loads();
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].image, "hot-first");
  EXPECT_NE(loads[0].thread, std::this_thread::get_id());
  // Both were fetched.
  EXPECT_EQ(content_->calls().back().keys.size(), 2u);
  EXPECT_EQ(content_->calls()[0].keys, (std::vector<std::string>{"HotDlls", "Android"}));
  EXPECT_TRUE(logs().AllLines().empty());
}

TEST_F(CodeModulesTest, FailedModuleLoadLeavesTheModuleUnchanged) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::function<void(const platform::Task<>&)> check_error;
  };
  const std::vector<Case> cases = {
      {"no HotDlls asset", [] {},
       [](const platform::Task<>& t) { EXPECT_THROW(t.Result(), platform::IndexOutOfRangeError); }},
      {"bad image",
       [this] {
         content_->AddAsset("hot/bad", MakeTextAsset("Bad", "not-a-module"), {"HotDlls", "Android"});
       },
       [](const platform::Task<>& t) { EXPECT_THROW(t.Result(), platform::ModuleError); }},
      {"absent first element",
       [this] {
         content_->assets_script.push_back(Scripted<platform::AssetList>::Now({nullptr, MakeTextAsset("x", "hot-x")}));
       },
       [](const platform::Task<>& t) { EXPECT_THROW(t.Result(), platform::NullReferenceError); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    content_ = std::make_shared<FakeContentSystem>();
    platform::Content::SetSystem(content_);
    auto earlier = MakeModule("Earlier", {});
    MainTestAccess::hotUpdateAss() = c.name == std::string("no HotDlls asset") ? nullptr : earlier;
    const auto before = MainTestAccess::hotUpdateAss();
    c.arrange();
    platform::Task<> task = MainTestAccess::LoadDataForHotAssemblies(*main_);
    Finish(task);
    ASSERT_TRUE(task.failed());
    c.check_error(task);
    EXPECT_EQ(MainTestAccess::hotUpdateAss(), before);
    EXPECT_EQ(Shown(), (Display{"程序加载中..", "60%", 0.6f}));
  }
}

TEST_F(CodeModulesTest, TheMainThreadKeepsRunningFramesWhileTheWorkerRuns) {
  content_->AddAsset("aot/a", MakeTextAsset("a", "image-a"), {"AotDlls", "Android"});
  platform::Task<> task = MainTestAccess::LoadMetadataForAOTAssemblies(*main_);
  const auto frames_before = loop_->frame_count();
  Finish(task);
  EXPECT_GT(loop_->frame_count(), frames_before);  // it resumed in a later frame's update phase
  EXPECT_TRUE(task.succeeded());
}

}  // namespace
}  // namespace tovra_test
