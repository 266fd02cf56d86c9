// The start-up scene as stored: Main's references and the prompt's buttons come from the
// scene file, and the create_asset command makes version record files.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "bootstrap/bootstrap_fixture.h"
#include "platform/scene/asset.h"

namespace tovra_test {
namespace {

using platform::LogLevel;

class StartupSceneTest : public BootstrapTest {
 protected:
  std::shared_ptr<platform::ui::Button> ButtonOf(const std::string& object) {
    auto found = world_->Find(object);
    return found ? found->GetComponent<platform::ui::Button>() : nullptr;
  }
};

TEST_F(StartupSceneTest, StoredSceneWiresMainAndThePromptButtons) {
  UseStandardContent(/*remote_app=*/5, /*local_app=*/4);
  world_->LoadScene(std::filesystem::path(TOVRA_TEST_DATA_DIR) / "bootstrap" / "startup_scene.json");
  ASSERT_TRUE(platform::IsPresent(Main::Instance));
  auto prompt = world_->Find("UpdateUI");
  auto loading = world_->Find("LoadingUI");
  ASSERT_TRUE(prompt && loading);

  ASSERT_TRUE(RunUntil([&] { return prompt->activeSelf(); }, 100));
  EXPECT_TRUE(loading->activeSelf());
  auto description = world_->Find("Description")->GetComponent<platform::ui::Text>();
  EXPECT_EQ(description->text(), "资源加载中..");

  auto update = ButtonOf("UpdateButton");
  ASSERT_NE(update, nullptr);
  update->Click();
  EXPECT_FALSE(prompt->activeSelf());
  EXPECT_EQ(app_->effects(), (std::vector<std::string>{"OpenURL:https://example.com/app", "Quit:0"}));
  EXPECT_EQ(Lines(LogLevel::Info).back(), "OpenUrl: https://example.com/app");

  prompt->SetActive(true);
  auto quit = ButtonOf("QuitButton");
  ASSERT_NE(quit, nullptr);
  quit->Click();
  EXPECT_FALSE(prompt->activeSelf());
  EXPECT_EQ(app_->effects().back(), "Quit:0");
}

// ---- create_asset ----

std::filesystem::path CreateAssetCommand() { return TOVRA_CREATE_ASSET_PATH; }

struct CommandResult {
  int status;
  std::string output;
};

CommandResult RunCommand(const std::string& command) {
  std::string output;
  std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return {-1, ""};
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(CreateAssetCommand, WritesADefaultVersionRecordAndNeverOverwrites) {
  const auto command = CreateAssetCommand();
  ASSERT_TRUE(std::filesystem::exists(command)) << command;
  const auto folder = std::filesystem::temp_directory_path() / ("tovra_create_asset_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);

  const auto listed = RunCommand(command.string() + " --list");
  EXPECT_EQ(listed.status, 0);
  EXPECT_NE(listed.output.find("Tovra/Version"), std::string::npos) << listed.output;

  const auto created = RunCommand(command.string() + " Tovra/Version " + folder.string());
  ASSERT_EQ(created.status, 0) << created.output;
  const auto file = folder / "VersionData.json";
  auto asset = std::dynamic_pointer_cast<Tovra::Data::VersionData>(platform::LoadAssetFile(file));
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->name(), "VersionData");
  EXPECT_EQ(asset->ToString(), "v.0.0.0");
  EXPECT_FALSE(asset->AndroidUrl.has_value());

  // An edited file survives a second run.
  {
    std::ofstream edit(file);
    edit << R"({"type": "Tovra.Data.VersionData", "name": "VersionData", "fields": {"AppVersion": 9}})";
  }
  const auto again = RunCommand(command.string() + " Tovra/Version " + folder.string());
  EXPECT_NE(again.status, 0);
  EXPECT_NE(again.output.find("already exists"), std::string::npos) << again.output;
  auto kept = std::dynamic_pointer_cast<Tovra::Data::VersionData>(platform::LoadAssetFile(file));
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->AppVersion, 9);

  for (const std::string& args : {"No/Such/Entry " + folder.string(), "Tovra/Version " + (folder / "missing").string()}) {
    const auto refused = RunCommand(command.string() + " " + args);
    EXPECT_NE(refused.status, 0) << args;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tovra_test
