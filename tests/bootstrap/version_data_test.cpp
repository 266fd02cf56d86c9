// Version records, the update prompt's actions, the asset menu entry and the content base URL.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "bootstrap/app_delegate_ios.h"
#include "bootstrap/bootstrap_fixture.h"
#include "bootstrap/brenn.h"
#include "platform/assets/asset_menu.h"
#include "platform/core/errors.h"
#include "platform/storage/type_registry.h"
#include "support/asset_texts.h"

namespace tovra_test {
namespace {

using platform::LogLevel;
using Tovra::Data::VersionData;
using Tovra::Data::VersionDataTestAccess;

class VersionDataTest : public BootstrapTest {
 protected:
  // Runs Load to its end; pending operations are completed by the frames.
  platform::Task<> LoadNow() {
    platform::Task<> task = VersionData::Load();
    EXPECT_TRUE(RunUntil([&] { return task.done(); }));
    return task;
  }
};

TEST_F(VersionDataTest, NewRecordHasZerosAndNoLinks) {
  VersionData record;
  EXPECT_EQ(record.AppVersion, 0);
  EXPECT_EQ(record.ContentVersion, 0);
  EXPECT_EQ(record.AssetVersion, 0);
  EXPECT_FALSE(record.iOSUrl.has_value());
  EXPECT_FALSE(record.AndroidUrl.has_value());
  EXPECT_EQ(record.ToString(), "v.0.0.0");
}

TEST_F(VersionDataTest, TextFormGivesTheThreeNumbersInOrder) {
  EXPECT_EQ(MakeVersion(2, 5, 13)->ToString(), "v.2.5.13");
  EXPECT_EQ(MakeVersion(-1, 0, 2147483647)->ToString(), "v.-1.0.2147483647");
}

TEST_F(VersionDataTest, NeedUpdateAppComparesOnlyTheSignedAppVersion) {
  struct Case {
    int remote_app, remote_content, remote_asset;
    int local_app, local_content, local_asset;
    bool need;
  };
  const std::vector<Case> cases = {
      {5, 0, 0, 4, 0, 0, true},  {4, 0, 0, 4, 0, 0, false},
      {3, 0, 0, 4, 0, 0, false}, {-1, 0, 0, 0, 0, 0, false},
      {0, 0, 0, -1, 0, 0, true}, {4, 9, 9, 4, 0, 0, false},
      {4, 0, 0, 4, 9, 9, false}, {-2147483647 - 1, 0, 0, 2147483647, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.remote_app << " against " << c.local_app);
    VersionDataTestAccess::Set(MakeVersion(c.remote_app, c.remote_content, c.remote_asset),
                               MakeVersion(c.local_app, c.local_content, c.local_asset));
    EXPECT_EQ(VersionData::NeedUpdateApp(), c.need);
  }
}

TEST_F(VersionDataTest, NeedUpdateAppRaisesWhenARecordIsMissing) {
  VersionDataTestAccess::Set(nullptr, MakeVersion(1));
  EXPECT_THROW(VersionData::NeedUpdateApp(), platform::NullReferenceError);
  VersionDataTestAccess::Set(MakeVersion(1), nullptr);
  EXPECT_THROW(VersionData::NeedUpdateApp(), platform::NullReferenceError);
}

TEST_F(VersionDataTest, AppUrlIsTheAndroidLinkOnEveryPlatform) {
  app_->platform_name = "iOS";
  auto remote = MakeVersion(1, 0, 0, "https://example.com/android");
  remote->iOSUrl = "https://example.com/ios";
  VersionDataTestAccess::Set(remote, nullptr);
  EXPECT_EQ(VersionData::AppUrl(), std::optional<std::string>("https://example.com/android"));

  VersionDataTestAccess::Set(nullptr, MakeVersion(1));
  EXPECT_THROW(VersionData::AppUrl(), platform::NullReferenceError);
}

TEST_F(VersionDataTest, LoadTakesTheRemoteRecordFirstThenTheBuiltInOne) {
  content_->AddAsset("VersionData", MakeVersion(2, 5, 13));
  SetLocalVersion(MakeVersion(1, 2, 3));
  content_->asset_script.push_back(Scripted<std::shared_ptr<platform::Asset>>::Later());

  platform::Task<> task = VersionData::Load();
  ASSERT_FALSE(task.done());
  ASSERT_EQ(content_->calls().size(), 1u);
  EXPECT_EQ(content_->calls()[0].kind, "LoadByKey");
  EXPECT_EQ(content_->calls()[0].keys, std::vector<std::string>{"VersionData"});

  content_->asset_ops[0].Succeed(MakeVersion(2, 5, 13));
  ASSERT_TRUE(task.succeeded()) << platform::DescribeError(task.error());
  EXPECT_EQ(Lines(LogLevel::Info),
            (std::vector<std::string>{"VersionData Remote: v.2.5.13", "VersionData Local: v.1.2.3"}));
  ASSERT_NE(VersionData::Remote(), nullptr);
  ASSERT_NE(VersionData::Local(), nullptr);
  EXPECT_EQ(VersionData::Remote()->AppVersion, 2);
  EXPECT_EQ(VersionData::Local()->ContentVersion, 2);
  EXPECT_TRUE(VersionData::NeedUpdateApp());
}

TEST_F(VersionDataTest, LoadWithMissingRecordsLogsBarePrefixes) {
  struct Case {
    bool remote;
    bool local;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {false, true, {"VersionData Remote: ", "VersionData Local: v.7.0.0"}},
      {true, false, {"VersionData Remote: v.7.0.0", "VersionData Local: "}},
      {false, false, {"VersionData Remote: ", "VersionData Local: "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "remote " << c.remote << ", local " << c.local);
    logs().Clear();
    content_->asset_script.push_back(
        Scripted<std::shared_ptr<platform::Asset>>::Now(c.remote ? MakeVersion(7) : nullptr));
    if (c.local)
      SetLocalVersion(MakeVersion(7));
    else
      RemoveLocalVersion();
    platform::Task<> task = LoadNow();
    EXPECT_TRUE(task.succeeded()) << platform::DescribeError(task.error());
    EXPECT_EQ(Lines(LogLevel::Info), c.lines);
    EXPECT_EQ(VersionData::Remote() != nullptr, c.remote);
    EXPECT_EQ(VersionData::Local() != nullptr, c.local);
    if (!c.remote || !c.local) {
      EXPECT_THROW(VersionData::NeedUpdateApp(), platform::NullReferenceError);
    }
  }
}

TEST_F(VersionDataTest, FailedRemoteLoadLeavesTheRecordsAsTheyWere) {
  SetLocalVersion(MakeVersion(1));

  // A first call that fails: both stay none, no line.
  content_->asset_script.push_back(Scripted<std::shared_ptr<platform::Asset>>::Fail(ContentFailure("offline")));
  platform::Task<> first = VersionData::Load();
  ASSERT_TRUE(first.failed());
  EXPECT_THROW(first.Result(), platform::ContentError);
  EXPECT_EQ(VersionData::Remote(), nullptr);
  EXPECT_EQ(VersionData::Local(), nullptr);
  EXPECT_TRUE(logs().AllLines().empty());

  // After a good load, a failing one (completed later) keeps both records.
  content_->asset_script.push_back(Scripted<std::shared_ptr<platform::Asset>>::Now(MakeVersion(2)));
  ASSERT_TRUE(LoadNow().succeeded());
  const auto remote = VersionData::Remote();
  const auto local = VersionData::Local();
  logs().Clear();
  content_->asset_script.push_back(Scripted<std::shared_ptr<platform::Asset>>::Later());
  platform::Task<> third = VersionData::Load();
  content_->asset_ops.back().Fail(ContentFailure("offline"));
  ASSERT_TRUE(third.failed());
  EXPECT_EQ(VersionData::Remote(), remote);
  EXPECT_EQ(VersionData::Local(), local);
  EXPECT_TRUE(logs().AllLines().empty());
}

TEST_F(VersionDataTest, LoadNeverRaisesFromTheCall) {
  platform::Content::SetSystem(nullptr);
  platform::Task<> task;
  EXPECT_NO_THROW(task = VersionData::Load());
  ASSERT_TRUE(task.failed());
  EXPECT_THROW(task.Result(), platform::ContentError);
  platform::Content::SetSystem(content_);
}

TEST_F(VersionDataTest, RemoteAssetOfAnotherTypeFailsTheLoadAndKeepsTheRecords) {
  content_->asset_script.push_back(
      Scripted<std::shared_ptr<platform::Asset>>::Now(MakeTextAsset("VersionData", "not a record")));
  platform::Task<> task = VersionData::Load();
  ASSERT_TRUE(task.failed());
  EXPECT_THROW(task.Result(), platform::InvalidCastError);
  EXPECT_EQ(VersionData::Remote(), nullptr);
}

TEST_F(VersionDataTest, StoredFormKeepsTheFieldsInDeclarationOrder) {
  auto record = MakeVersion(2, 5, 13, "https://example.com/a");
  record->iOSUrl = "https://example.com/i";
  const auto stored = platform::Json::parse(platform::WriteAsset(*record));
  EXPECT_EQ(stored.at("type"), "Tovra.Data.VersionData");
  std::vector<std::string> keys;
  for (const auto& item : stored.at("fields").items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"AppVersion", "ContentVersion", "AssetVersion", "iOSUrl", "AndroidUrl"}));

  AssetTexts assets;
  auto read = assets.Load<VersionData>("Stored", stored.dump());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->ToString(), "v.2.5.13");
  EXPECT_EQ(read->iOSUrl, record->iOSUrl);
  EXPECT_EQ(read->AndroidUrl, record->AndroidUrl);

  // Absent links stay absent.
  auto bare = assets.Load<VersionData>("Bare", platform::WriteAsset(VersionData()));
  ASSERT_NE(bare, nullptr);
  EXPECT_FALSE(bare->AndroidUrl.has_value());
}

// ---- the update prompt ----

class UpdatePromptTest : public BootstrapTest {
 protected:
  void SetUp() override {
    BootstrapTest::SetUp();
    CreateMain(true, false);
    prompt_->SetActive(true);
    loading_->SetActive(true);
    logs().Clear();
    journal_->Clear();
  }
};

// Notes whether the prompt was still shown when each line was written.
class PromptProbe : public platform::LogSink {
 public:
  PromptProbe(std::shared_ptr<Journal> journal, std::shared_ptr<platform::SceneObject> prompt)
      : journal_(std::move(journal)), prompt_(std::move(prompt)) {}
  void Write(const platform::LogEntry&) override {
    journal_->Add(std::string("prompt:") + (prompt_->active() ? "shown" : "hidden"));
  }

 private:
  std::shared_ptr<Journal> journal_;
  std::shared_ptr<platform::SceneObject> prompt_;
};

TEST_F(UpdatePromptTest, OpenUrlHidesLogsOpensThenQuits) {
  VersionDataTestAccess::Set(MakeVersion(5, 0, 0, "https://example.com/update"), MakeVersion(4));
  auto probe = std::make_shared<PromptProbe>(journal_, prompt_);
  platform::Log::AddSink(probe);
  main_->OpenUrl();
  platform::Log::RemoveSink(probe);
  EXPECT_FALSE(prompt_->active());
  EXPECT_TRUE(loading_->active());  // the loading screen is not the prompt's to touch
  EXPECT_EQ(journal_->entries(),
            (std::vector<std::string>{"log:info:OpenUrl: https://example.com/update", "prompt:hidden",
                                      "OpenLink:https://example.com/update", "Quit:0"}));
}

TEST_F(UpdatePromptTest, OpenUrlWithoutALinkOpensTheEmptyLinkAndQuits) {
  VersionDataTestAccess::Set(MakeVersion(5), MakeVersion(4));
  main_->OpenUrl();
  EXPECT_EQ(Lines(LogLevel::Info), std::vector<std::string>{"OpenUrl: "});
  EXPECT_EQ(app_->effects(), (std::vector<std::string>{"OpenLink:", "Quit:0"}));
}

TEST_F(UpdatePromptTest, OpenUrlWithoutARemoteRecordFailsAfterHiding) {
  VersionDataTestAccess::Set(nullptr, MakeVersion(4));
  EXPECT_THROW(main_->OpenUrl(), platform::NullReferenceError);
  EXPECT_FALSE(prompt_->active());
  EXPECT_TRUE(logs().AllLines().empty());
  EXPECT_TRUE(app_->effects().empty());
}

TEST_F(UpdatePromptTest, OnClickQuitHidesAndQuitsWithoutALine) {
  main_->OnClickQuit();
  EXPECT_FALSE(prompt_->active());
  EXPECT_EQ(app_->effects(), std::vector<std::string>{"Quit:0"});
  EXPECT_TRUE(logs().AllLines().empty());
}

TEST_F(UpdatePromptTest, ActionsWithoutAPromptFailBeforeDoingAnything) {
  VersionDataTestAccess::Set(MakeVersion(5, 0, 0, "https://example.com/update"), MakeVersion(4));
  MainTestAccess::updateUI(*main_).reset();
  EXPECT_THROW(main_->OpenUrl(), platform::NullReferenceError);
  EXPECT_THROW(main_->OnClickQuit(), platform::NullReferenceError);
  EXPECT_TRUE(logs().AllLines().empty());
  EXPECT_TRUE(app_->effects().empty());
}

// ---- authoring and settings ----

TEST(AssetMenuEntry, TovraVersionCreatesADefaultVersionRecord) {
  const auto entry = platform::AssetMenu::Find("Tovra/Version");
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(entry->default_name, "VersionData");
  EXPECT_EQ(entry->order, 0);
  auto asset = std::dynamic_pointer_cast<VersionData>(entry->CreateAsset());
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->name(), "VersionData");
  EXPECT_EQ(asset->ToString(), "v.0.0.0");
  EXPECT_FALSE(platform::AssetMenu::Find("Tovra/Nothing").has_value());
}

TEST(AssetMenuEntry, DuplicateOrUnknownEntriesAreRefused) {
  EXPECT_THROW(platform::AssetMenu::Register({"Tovra/Version", "Other", 1, "Tovra.Data.VersionData"}),
               platform::InvalidOperationError);
  const platform::AssetMenuEntry unknown{"Test/Unknown", "X", 0, "No.Such.Type"};
  EXPECT_THROW(unknown.Type(), platform::InvalidOperationError);
}

TEST(ContentBaseUrl, IsAnHttpsOriginWithoutPath) {
  const std::string url = Brenn::cdn_url;
  ASSERT_TRUE(url.starts_with("https://")) << url;
  const std::string host = url.substr(8);
  EXPECT_FALSE(host.empty());
  EXPECT_EQ(host.find('/'), std::string::npos) << url;
  [[maybe_unused]] AppDelegate_iOS delegate;
  [[maybe_unused]] Brenn brenn;
}

}  // namespace
}  // namespace tovra_test
