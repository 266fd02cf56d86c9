// The player from launch to the hand-over, on real modules that the content system delivers.
#include <elf.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/content/content_folder.h"
#include "support/published_content.h"
#include "support/test_modules.h"

namespace tovra_test {
namespace {

using ::testing::AllOf;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

// The parameter: over HTTPS, or else from the folder.
class DeliveryTest : public ::testing::TestWithParam<bool> {
 protected:
  DeliveryTest() {
    content_.Add("VersionData.json", R"({"type": "Tovra.Data.VersionData"})");
    content_.Add("Logic.so", "", {"HotDlls", "Linux"});
  }

  void Publish(const std::string& module) {
    content_.Add("Logic.so", TestModuleImage(module));
    content_.Publish();
    if (GetParam() && !server_) server_.emplace(content_.server());
  }

  ProcessRun Launch() const {
    std::vector<std::string> args{content_.app(), "--set=realtime=false", "--set=timeLimitSeconds=60"};
    if (server_)
      args.insert(args.end(), {"--set=contentUrl=" + server_->url(), "--set=caBundle=" + server_->ca_bundle()});
    return RunPlayer(args);
  }

  PublishedContent content_;
  std::optional<HttpsServer> server_;
};

TEST_P(DeliveryTest, TheSamePlayerRunsWhicheverVersionWasPublishedLast) {
  for (const std::string version : {"1", "2"}) {
    Publish("launcher_v" + version);
    const ProcessRun run = Launch();
    EXPECT_EQ(run.exit_code, 0) << Describe(run);
    EXPECT_THAT(run.err,
                EndsWith("[info] VersionData Local: v.1.0.0\n[info] Launcher version " + version + ", run 1\n"));
  }
}

TEST_P(DeliveryTest, NoCodeOfATamperedImageRuns) {
  Publish("marking");
  const std::string image = TestModuleImage("marking");
  const std::string published = FileAt(content_.server(), platform::Digest::Of(image));
  // A flag of the file header that the loader does not mind: only the digest tells.
  std::string tampered = image;
  tampered[offsetof(Elf64_Ehdr, e_flags)] ^= 1;
  std::ofstream(published, std::ios::binary) << tampered;

  const ProcessRun refused = Launch();
  EXPECT_EQ(refused.exit_code, 70) << Describe(refused);
  EXPECT_THAT(refused.err, AllOf(HasSubstr("'Logic'"), HasSubstr("integrity check"), Not(HasSubstr(kInitialiserMark))));
  EXPECT_THAT(refused.out, AllOf(HasSubstr("60%"), Not(HasSubstr("70%"))));

  std::ofstream(published, std::ios::binary) << image;
  EXPECT_THAT(Launch().err, HasSubstr(kInitialiserMark));
}

INSTANTIATE_TEST_SUITE_P(Transports, DeliveryTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Https" : "Folder"; });

}  // namespace
}  // namespace tovra_test
