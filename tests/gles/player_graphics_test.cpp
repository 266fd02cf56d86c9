// The player's graphics settings, and the pictures that it saves.
#include <gmock/gmock.h>

#include "platform/gles/gles_device.h"
#include "render/ui_blur_mgr.h"
#include "snapshots.h"
#include "support/pictures.h"
#include "support/process.h"
#include "support/render_stage.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing::EndsWith;
using testing::HasSubstr;
using tovra_test::ProcessRun;

// Each test gets an app folder of its own. The start-up scene holds one camera with a blue
// background and Empty holds no objects, so a test can choose a run with or without something to
// draw.
struct PlayerGraphicsTest : testing::Test {
  PlayerGraphicsTest() {
    app.Write("player.json", R"({"realtime": false, "timeLimitSeconds": 0.1, "screenWidth": 40, "screenHeight": 20})");
    app.Write("Scenes/Empty.json", R"({"objects": []})");
    app.Write("Scenes/Startup.json",
              R"({"objects": [{"components": [{"type": "Camera", "fields": {"background": [0, 0, 1, 1]}}]}]})");
  }

  ProcessRun Play(const std::string& setting) { return tovra_test::RunPlayer({app.path(), "--set", setting}); }
  // EGL finds its drivers through the vendor files that this variable names. A path with nothing
  // behind it leaves EGL without a driver, and env sets the variable for this one run only.
  ProcessRun PlayWithoutDriver(const std::string& setting) {
    return tovra_test::RunProcess(
        "/usr/bin/env", {"__EGL_VENDOR_LIBRARY_FILENAMES=/none", TOVRA_PLAYER_PATH, app.path(), "--set", setting});
  }

  tovra_test::TempFolder app;
};

TEST_F(PlayerGraphicsTest, TheLastLineSaysWhereTheCamerasPictureIs) {
  const ProcessRun run = Play("snapshotFolder=out/new");
  // The player prints a resolved path, so the expected one is resolved too; a temporary folder
  // behind a symbolic link would not match otherwise.
  const fs::path folder = fs::canonical(app.path()) / "out/new";
  EXPECT_THAT(run.out, EndsWith("The pictures are in " + folder.string() + "\n")) << Describe(run);
  const platform::Picture picture = tovra_test::ReadPng(folder / "camera.png");
  EXPECT_EQ(picture.width, 40);
  EXPECT_EQ(tovra_test::ColourAt(picture, 0.5, 0.5), tovra_test::Colour(0, 0, 255));
}

TEST_F(PlayerGraphicsTest, OnlyAnAppWithACameraNeedsADriverAndIsToldWhatToInstall) {
  const ProcessRun drawing = PlayWithoutDriver("snapshotFolder=out");
  EXPECT_EQ(drawing.exit_code, 70) << Describe(drawing);
  EXPECT_THAT(drawing.err, HasSubstr("install libegl-mesa0"));
  EXPECT_THAT(drawing.out, HasSubstr("no pictures"));
  EXPECT_EQ(PlayWithoutDriver("startScene=Scenes/Empty.json").exit_code, 124);
}

TEST_F(PlayerGraphicsTest, APipelineSettingThatNamesNoPipelineIsBadInput) {
  app.Write("Resources/Quad.json", R"({"type": "QuadMesh"})");
  app.Write("Resources/Broken.json", R"({"type": "Pipeline", "objects": [{"id": 1, "type": "Bloom"}]})");
  // Each key fails in its own way: no file, a resource of another type, a pipeline holding a Bloom
  // object, and a path that leaves Resources for the player.json that does exist.
  for (const std::string key : {"Missing", "Quad", "Broken", "../player"}) {
    const ProcessRun run = Play("pipeline=" + key);
    EXPECT_EQ(run.exit_code, 2) << Describe(run);
    EXPECT_THAT(run.err, HasSubstr(key));
  }
}

TEST_F(PlayerGraphicsTest, EachFilledMaskGetsAFileOfItsOwnInsideTheFolder) {
  tovra_test::RenderStage stage(platform::MakeGlesDevice());
  stage.LoadSample();
  auto& manager = Tovra::UI::UIBlurMgr::Instance();
  manager.Init();
  // The names try the file naming. In "/../up" the four characters before "up" each become "_",
  // the second of two equal names gets "-2", and 300 characters are cut to 100.
  for (const std::string& name : {std::string("/../up"), {"弹窗"}, {"弹窗"}, std::string(300, 'x')}) {
    const auto mask = stage.AddMask();
    mask->scene_object().set_name(name);
    manager.BlurUIMask(mask);
  }
  stage.RunFrame();

  player::Settings settings;
  settings.app_folder = app.path();
  settings.snapshot_folder = "out";
  EXPECT_EQ(player::SaveSnapshots(settings, stage.world, 0), 0);
  std::vector<std::string> files;
  for (const auto& file : fs::directory_iterator(app.path() / "out")) files.push_back(file.path().filename());
  EXPECT_THAT(files, testing::UnorderedElementsAre("camera.png", "mask-____up.png", "mask-弹窗.png", "mask-弹窗-2.png",
                                                   "mask-" + std::string(100, 'x') + ".png"));

  // A folder cannot be made below player.json, which is a file. The log then holds exactly one
  // line, so the successful save before it wrote none.
  settings.snapshot_folder = "player.json/out";
  EXPECT_EQ(player::SaveSnapshots(settings, stage.world, 0), 2);
  EXPECT_THAT(stage.log->AllLines(), testing::ElementsAre(HasSubstr("player.json/out")));
}

}  // namespace
