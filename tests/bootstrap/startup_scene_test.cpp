// The start-up scene as stored: Main's references and the prompt's buttons come from the
// scene file, and the create_asset command makes version record files.
#include <gtest/gtest.h>

#include <filesystem>

#include "bootstrap/bootstrap_fixture.h"
#include "platform/core/file.h"
#include "support/asset_texts.h"
#include "support/process.h"

namespace tovra_test {
namespace {

using platform::LogLevel;

class StartupSceneTest : public BootstrapTest {
 protected:
  std::shared_ptr<platform::ui::Button> ButtonOf(const std::string& object) {
    auto found = world_->Find(object);
    return found ? found->FindComponent<platform::ui::Button>() : nullptr;
  }
};

TEST_F(StartupSceneTest, StoredSceneWiresMainAndThePromptButtons) {
  UseStandardContent(/*remote_app=*/5, /*local_app=*/4);
  world_->LoadScene(std::filesystem::path(TOVRA_TEST_DATA_DIR) / "bootstrap" / "startup_scene.json");
  ASSERT_TRUE(platform::IsPresent(Main::Instance));
  auto prompt = world_->Find("UpdateUI");
  auto loading = world_->Find("LoadingUI");
  ASSERT_TRUE(prompt && loading);

  ASSERT_TRUE(RunUntil([&] { return prompt->active(); }, 100));
  EXPECT_TRUE(loading->active());
  auto description = world_->Find("Description")->FindComponent<platform::ui::Text>();
  EXPECT_EQ(description->text(), "资源加载中..");

  auto update = ButtonOf("UpdateButton");
  ASSERT_NE(update, nullptr);
  update->Click();
  EXPECT_FALSE(prompt->active());
  EXPECT_EQ(app_->effects(), (std::vector<std::string>{"OpenLink:https://example.com/app", "Quit:0"}));
  EXPECT_EQ(Lines(LogLevel::Info).back(), "OpenUrl: https://example.com/app");

  prompt->SetActive(true);
  auto quit = ButtonOf("QuitButton");
  ASSERT_NE(quit, nullptr);
  quit->Click();
  EXPECT_FALSE(prompt->active());
  EXPECT_EQ(app_->effects().back(), "Quit:0");
}

// ---- create_asset ----

TEST(CreateAssetCommand, WritesADefaultVersionRecordAndNeverOverwrites) {
  const TempFolder folder;
  const auto run = [](const std::vector<std::string>& args) { return RunProcess(TOVRA_CREATE_ASSET_PATH, args); };
  const auto stored = [&] {
    return AssetTexts().Load<Tovra::Data::VersionData>("Stored",
                                                       platform::ReadFile(folder.path() / "VersionData.json"));
  };

  const auto listed = run({"--list"});
  EXPECT_EQ(listed.exit_code, 0);
  EXPECT_NE(listed.out.find("Tovra/Version"), std::string::npos) << Describe(listed);

  const auto created = run({"Tovra/Version", folder.path()});
  ASSERT_EQ(created.exit_code, 0) << Describe(created);
  const auto asset = stored();
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->name(), "VersionData");
  EXPECT_EQ(asset->ToString(), "v.0.0.0");
  EXPECT_FALSE(asset->AndroidUrl.has_value());

  // An edited file survives a second run.
  folder.Write("VersionData.json", R"({"type": "Tovra.Data.VersionData", "fields": {"AppVersion": 9}})");
  const auto again = run({"Tovra/Version", folder.path()});
  EXPECT_NE(again.exit_code, 0);
  EXPECT_NE(again.err.find("already exists"), std::string::npos) << Describe(again);
  EXPECT_EQ(stored()->AppVersion, 9);

  EXPECT_NE(run({"No/Such/Entry", folder.path()}).exit_code, 0);
  EXPECT_NE(run({"Tovra/Version", folder.path() / "missing"}).exit_code, 0);
}

}  // namespace
}  // namespace tovra_test
