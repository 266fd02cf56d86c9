// The sample as `make demo` plays it: from launch through all four subsystems to its pictures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/https_server.h"
#include "support/pictures.h"
#include "support/process.h"
#include "support/temp_folder.h"

namespace tovra_test {
namespace {

using ::testing::EndsWith;

const std::filesystem::path kSample = TOVRA_BUILT_SAMPLE_DIR;

// The complete log in its exact order, the same for both transports. The content starts at
// v.1.0.0, the remote is at v.1.1.0, and the sample logic later reports v.1.1.0, so the update has
// taken effect within the run.
constexpr const char* kTranscript = R"([info] Running on platform: Linux
[info] Waiting for network
[info] Checking for catalog updates.
[info] Found 1 catalogs to update.
[info] Catalogs updated successfully.
[info] VersionData Remote: v.1.1.0
[info] VersionData Local: v.1.0.0
[info] RegisterMetadata: platform, mode SuperSet, result OK
[info] RegisterMetadata: bootstrap, mode SuperSet, result OK
[info] Sample logic: app v.1.0.0, content v.1.1.0
[info] Narrator: Evening settles on the river. One small ferry is still waiting.
[info] Odile: Step in! I am Odile, and this is the last boat to Reedwater.
[info] > Who is your friend, Odile?
[info] Odile: My parrot knows the ferry song better than I do. Listen.
[info] Button: Row, says Button, the moon is round,
[info] Button: and supper is waiting on solid ground!
[info] Odile: It used to be my name in that song.
[info] > Lovely. Are those the lights of Reedwater?
[info] Narrator: The ferry glides into Reedwater just as the lanterns are lit.
[info] A furball stands in front of the camera.
[info] The popup has its blurred snapshot.
[info] The flyer heads for the gate.
[info] The flyer lands at (40, 12, -25).
)";

// The lines of the log, without what a graphics driver prints of its own.
std::string LogLines(const std::string& err) {
  // A line is kept if it starts with a bracket, as the level prefix does. A log message that spans
  // several lines would therefore lose all but its first.
  std::istringstream lines(err);
  std::string log;
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("[")) log += line + "\n";
  return log;
}

// An empty line stands between two screens, so the last two show that the loading screen is gone.
void ExpectScreensInOrder(const std::string& out) {
  // Each search resumes at the start of the previous match. That is enough to prove the order,
  // because the screens differ and cannot match at the same place.
  std::size_t place = 0;
  // The bar has 20 cells, one for each 5 percent: 10 percent fills 2 of them and 50 percent fills
  // 10.
  for (const std::string screen :
       {"检查网络中..\n0%\n[--------------------]", "资源加载中..\n10%\n[##------------------]",
        "读取版本中..\n50%\n[##########----------]", "准备就绪\n100%\n[####################]",
        "\n\nButton: Row, says Button, the moon is round,", "\n\nA popup, over a blurred picture of the furball"}) {
    place = out.find(screen + "\n\n", place);
    // A fatal check leaves just this function; the calling test goes on with its other checks.
    ASSERT_NE(place, std::string::npos) << screen << "\nis missing from\n" << out;
  }
}

// The mask is half the camera picture in each direction. A pixel counts as fur when its red
// exceeds its green by more than 30, and the limit of 17.5 percent lies between the bare and the
// furred share, so missing shells fail the test.
void ExpectFurAndBlur(const platform::Picture& camera, const platform::Picture& mask) {
  EXPECT_EQ(std::pair(camera.width, camera.height), std::pair(540, 960));
  EXPECT_EQ(std::pair(mask.width, mask.height), std::pair(270, 480));
  ExpectSampleViewAndItsBlur(camera, mask);
  // The furball covers 15 percent of the picture when it is bare, and 19 with its shells.
  EXPECT_GT(Share(camera, [](Colour colour) { return colour.r > colour.g + 30; }), 0.175);
}

// The parameter: over HTTPS, or else from the folder.
using SampleTest = ::testing::TestWithParam<bool>;

TEST_P(SampleTest, RunsFromLaunchThroughEverySubsystem) {
  const TempFolder folder;
  // The run's last line must end with this path, so links in it are resolved beforehand. The
  // snapshots folder is appended afterwards because canonical needs a path that exists.
  const std::filesystem::path pictures = std::filesystem::canonical(folder.path()) / "snapshots";
  // The cache lies in the new temporary folder, so nothing kept from an earlier run can change the
  // transcript.
  std::vector<std::string> args{kSample / "app", "--set=realtime=false", "--set=timeLimitSeconds=60",
                                "--set=cacheFolder=" + (folder.path() / "cache").string(),
                                "--set=snapshotFolder=" + pictures.string()};
  // Declared outside the condition because the server must live through the run and be asked for
  // its requests afterwards.
  std::optional<HttpsServer> server;
  if (GetParam()) {
    server.emplace(kSample / "server");
    args.insert(args.end(), {"--set=contentUrl=" + server->url() + "/", "--set=caBundle=" + server->ca_bundle()});
  }

  const ProcessRun run = RunPlayer(args);
  // Without a successful run there may be no pictures to read, so the test stops here.
  ASSERT_EQ(run.exit_code, 0) << Describe(run);
  EXPECT_EQ(LogLines(run.err), kTranscript);
  ExpectScreensInOrder(run.out);
  EXPECT_THAT(run.out, EndsWith("The pictures are in " + pictures.string() + "\n"));
  ExpectFurAndBlur(ReadPng(pictures / "camera.png"), ReadPng(pictures / "mask-Popup.png"));
  // The transcript is the same for both transports, so the requests are what proves that the
  // content came through the server.
  if (server) {
    EXPECT_THAT(server->TakeRequests(), ::testing::Not(::testing::IsEmpty()));
  }
}

// Bool gives false and then true, named Folder and Https in the test's name.
INSTANTIATE_TEST_SUITE_P(Transports, SampleTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Https" : "Folder"; });

}  // namespace
}  // namespace tovra_test
