#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/app/application.h"
#include "platform/app/route_table.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/loop/frame_loop.h"
#include "support/log_capture.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temp folder, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "tovra_app_test_XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// The opener runs on its own; wait (boundedly) for the file that it writes last.
bool WaitForFile(const fs::path& file) {
  for (int i = 0; i < 1000; ++i) {
    if (fs::exists(file)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

PlayerAppServices::Settings WithOverride(std::optional<NetworkReachability> reachability, double unreachable_for = 0) {
  PlayerAppServices::Settings settings;
  settings.reachability_override = reachability;
  settings.unreachable_for_seconds = unreachable_for;
  return settings;
}

TEST(NetworkReachabilityTest, NamesRoundTripAndUnknownNamesAreRejected) {
  for (auto value :
       {NetworkReachability::NotReachable, NetworkReachability::CarrierNetwork, NetworkReachability::LocalNetwork})
    EXPECT_EQ(ParseNetworkReachability(EnumName(value)), value) << EnumName(value);

  for (const char* bad : {"", "notreachable", "ReachableViaWiFi", " NotReachable"}) {
    try {
      ParseNetworkReachability(bad);
      ADD_FAILURE() << "accepted '" << bad << "'";
    } catch (const ArgumentError& error) {
      EXPECT_NE(std::string(error.what()).find("'" + std::string(bad) + "'"), std::string::npos) << error.what();
    }
  }
}

TEST(RouteTableTest, OnlyAnUpDefaultRouteThroughAUsableInterfaceCounts) {
  const std::string header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
  const auto usable = [](std::string_view iface) { return iface != "lo" && iface != "down0"; };
  struct Case {
    const char* name;
    std::string table;
    bool expected;
  };
  const Case cases[] = {
      {"default route via eth0", header + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n", true},
      {"only a subnet route", header + "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n", false},
      {"default route not up", header + "eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n", false},
      {"default route via loopback", header + "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", false},
      {"default route via a down interface", header + "down0\t00000000\t0102A8C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n",
       false},
      {"second line is the default",
       header + "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n"
                "wlan0\t00000000\t0102A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n",
       true},
      {"header only", header, false},
      {"empty", "", false},
      {"garbage lines", "eth0 zz\nnot a route table at all\n", false},
  };
  for (const Case& c : cases) EXPECT_EQ(HasDefaultRoute(c.table, usable), c.expected) << c.name;
}

TEST(PlayerAppServicesTest, OverrideReplacesWhatTheSystemSays) {
  for (auto value :
       {NetworkReachability::NotReachable, NetworkReachability::CarrierNetwork, NetworkReachability::LocalNetwork})
    EXPECT_EQ(PlayerAppServices(WithOverride(value)).Reachability(), value) << EnumName(value);

  // The machine itself never reports a carrier network.
  EXPECT_NE(PlayerAppServices(WithOverride(std::nullopt)).Reachability(), NetworkReachability::CarrierNetwork);
}

TEST(PlayerAppServicesTest, UnreachableForSecondsCountsUnscaledFrameTime) {
  FrameLoop loop;
  ASSERT_EQ(FrameLoop::Main(), &loop);
  loop.set_time_scale(0.25f);
  PlayerAppServices services(WithOverride(NetworkReachability::CarrierNetwork, 1.0));

  EXPECT_EQ(services.Reachability(), NetworkReachability::NotReachable);
  loop.RunFrame(0.5f);
  EXPECT_EQ(services.Reachability(), NetworkReachability::NotReachable);
  loop.RunFrame(0.25f);
  EXPECT_EQ(services.Reachability(), NetworkReachability::NotReachable);
  // 1 s of unscaled time has passed although the game has seen only 0.25 s.
  loop.RunFrame(0.25f);
  EXPECT_EQ(services.Reachability(), NetworkReachability::CarrierNetwork);
}

TEST(PlayerAppServicesTest, UnreachableForSecondsWithoutAFrameLoopStaysUnreachable) {
  ASSERT_EQ(FrameLoop::Main(), nullptr);
  PlayerAppServices services(WithOverride(NetworkReachability::LocalNetwork, 0.1));
  EXPECT_EQ(services.Reachability(), NetworkReachability::NotReachable);
}

TEST(PlayerAppServicesTest, RejectsANegativeOrNonFiniteUnreachableTime) {
  for (double bad : {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
    EXPECT_THROW(PlayerAppServices(WithOverride(std::nullopt, bad)), ArgumentOutOfRangeError) << bad;
}

TEST(PlayerAppServicesTest, OpenUrlHandsTheLinkToTheOpenerAsOneUntouchedArgument) {
  TempDir dir;
  const fs::path opener = dir.path() / "opener";
  {
    std::ofstream script(opener);
    script << "#!/bin/sh\n"
              "dir=$(dirname \"$0\")\n"
              "n=0\n"
              "for a in \"$@\"; do n=$((n+1)); printf '%s' \"$a\" > \"$dir/arg$n\"; done\n"
              "printf '%s' \"$#\" > \"$dir/argc.tmp\"\n"
              "mv \"$dir/argc.tmp\" \"$dir/argc\"\n";
  }
  fs::permissions(opener, fs::perms::owner_all);

  const std::string marker = (dir.path() / "executed").string();
  const std::string url = "https://download.tovra.example/app 1.apk?name=\"quoted\"&x='single';touch " + marker +
                          "_semicolon;$(touch " + marker + "_substitution)`touch " + marker + "_backtick` | cat &";
  PlayerAppServices::Settings settings;
  settings.opener = opener.string();
  PlayerAppServices services(settings);

  tovra_test::ScopedLogCapture capture;
  services.OpenLink(url);

  ASSERT_TRUE(WaitForFile(dir.path() / "argc")) << "the opener did not run";
  EXPECT_EQ(ReadAll(dir.path() / "argc"), "1");
  EXPECT_EQ(ReadAll(dir.path() / "arg1"), url);
  for (const char* suffix : {"_semicolon", "_substitution", "_backtick"})
    EXPECT_FALSE(fs::exists(marker + suffix)) << "a shell ran part of the link: " << suffix;
  EXPECT_EQ(capture->Count(LogLevel::Warning), 0u);
}

TEST(PlayerAppServicesTest, OpenUrlRefusesALinkThatWouldReadAsAnOption) {
  // A missing opener: had a start been tried, its own warning would say it could not start.
  PlayerAppServices::Settings settings;
  settings.opener = "/nonexistent/tovra-opener";
  PlayerAppServices services(settings);

  tovra_test::ScopedLogCapture capture;
  services.OpenLink("--help");

  const auto warnings = capture->Lines(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("'--help': a link may not begin with '-'"), std::string::npos) << warnings[0];
}

TEST(PlayerAppServicesTest, OpenUrlWithAMissingOpenerWarnsAndGoesOn) {
  PlayerAppServices::Settings settings;
  settings.opener = "/nonexistent/tovra-opener";
  PlayerAppServices services(settings);

  tovra_test::ScopedLogCapture capture;
  EXPECT_NO_THROW(services.OpenLink("https://download.tovra.example/app.apk"));

  const auto warnings = capture->Lines(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("/nonexistent/tovra-opener"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("No such file or directory"), std::string::npos) << warnings[0];
}

TEST(PlayerAppServicesTest, QuitEndsTheMainLoopWithTheExitCode) {
  FrameLoop loop;
  PlayerAppServices services(PlayerAppServices::Settings{});
  EXPECT_FALSE(loop.quit_requested());
  services.Quit(3);
  EXPECT_TRUE(loop.quit_requested());
  EXPECT_EQ(loop.exit_code(), 3);
}

}  // namespace
}  // namespace platform
