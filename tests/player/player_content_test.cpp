// The player on the assembled sample, with its content in a folder and behind nginx.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>

#include "platform/content/catalog.h"
#include "platform/content/content_folder.h"
#include "support/https_server.h"
#include "support/loopback_port.h"
#include "support/process.h"
#include "support/temp_folder.h"

namespace tovra_test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

const std::filesystem::path kSample = TOVRA_BUILT_SAMPLE_DIR;

class PlayerContentTest : public ::testing::Test {
 protected:
  ProcessRun Play(const std::vector<std::string>& settings, const std::string& keys = "") const {
    std::vector<std::string> args{kSample / "app", "--set=realtime=false", "--set=opener=true",
                                  "--set=timeLimitSeconds=60", "--set=cacheFolder=" + cache_.path().string()};
    // The test's own settings come after the defaults and are relied on to override them, as when
    // timeLimitSeconds=1 follows the 60 above.
    for (const std::string& setting : settings) args.push_back("--set=" + setting);
    return RunPlayer(args, keys);
  }

  // Each test gets its own folder, but several runs within one test share it.
  TempFolder cache_;
};

TEST_F(PlayerContentTest, ANewerAppVersionShowsThePromptAndBothButtonsWork) {
  // The key input answers the prompt: 1 opens the download address, 2 leaves without it, and both
  // end with exit code 0.
  const ProcessRun update = Play({"contentUrl=../server-newer"}, "1\n");
  EXPECT_EQ(update.exit_code, 0) << Describe(update);
  EXPECT_THAT(update.out, HasSubstr("发现新版本，请更新后继续\n[1] 更新\n[2] 退出\n"));
  EXPECT_THAT(update.err, HasSubstr("OpenUrl: https://download.tovra.example/app.apk\n"));

  const HttpsServer server(kSample / "server-newer");
  const ProcessRun quit = Play({"contentUrl=" + server.url(), "caBundle=" + server.ca_bundle()}, "2\n");
  EXPECT_EQ(quit.exit_code, 0) << Describe(quit);
  EXPECT_THAT(quit.err, AllOf(HasSubstr("No catalogs to update."), HasSubstr("v.2.1.0"), Not(HasSubstr("OpenUrl"))));
}

// Published by hand, because build_content refuses it.
TEST_F(PlayerContentTest, AVersionNumberOutOfRangeIsBadInputNamingKeyAndField) {
  // The number is 2 to the power of 64 minus 1: well-formed JSON, but beyond any signed 64-bit
  // integer.
  const std::string record = R"({"type": "Tovra.Data.VersionData", "fields": {"AppVersion": 18446744073709551615}})";
  const auto digest = platform::Digest::Of(record);
  // The entry carries the record's true size and digest, so the run fails on the field and not on
  // a mismatch of content.
  const std::string catalog = platform::Catalog::Write(
      {{"VersionData", {}, platform::AssetKind::Data, FileAt("{Brenn.cdn_url}", digest), record.size(), digest, {}}});
  const TempFolder server;
  // Each file is stored under a path made from its own digest, and the hash file written next
  // names the catalog's digest.
  for (const std::string& file : {record, catalog})
    server.Write(FileAt(server.path(), platform::Digest::Of(file)), file);
  StoreHashFile(server.path(), platform::Digest::Of(catalog));

  const ProcessRun run = Play({"contentUrl=" + server.path().string()});
  EXPECT_EQ(run.exit_code, 2) << Describe(run);
  EXPECT_THAT(run.err, HasSubstr("'VersionData': fields.AppVersion: value 18446744073709551615 is out of range"));
}

TEST_F(PlayerContentTest, TheTimeLimitIsWallClockTimeAndEndsATransferUnderWay) {
  // The network wait alone takes five times the limit in frame time.
  const ProcessRun quick =
      Play({"contentUrl=../server-newer", "frameRate=1", "timeLimitSeconds=20", "unreachableForSeconds=100"}, "2\n");
  // With realtime off, the 100 seconds of frame time have to pass within 20 seconds on the clock.
  EXPECT_EQ(quick.exit_code, 0) << Describe(quick);

  const LoopbackPort silent;
  // Connections are queued but never accepted or answered, so the player hangs in its transfer
  // until the limit of one second ends it with exit code 124.
  listen(silent.descriptor(), 1);
  const ProcessRun stuck = Play({"contentUrl=" + silent.url(), "timeLimitSeconds=1"});
  EXPECT_EQ(stuck.exit_code, 124) << Describe(stuck);
  EXPECT_THAT(stuck.err, Not(HasSubstr("exception")));
}

}  // namespace
}  // namespace tovra_test
