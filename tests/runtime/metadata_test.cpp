// Registration of supplementary metadata, and the tool that writes its images.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/file.h"
#include "platform/runtime/metadata_image.h"
#include "platform/runtime/native_code_runtime.h"
#include "support/process.h"
#include "support/temp_folder.h"
#include "support/test_modules.h"

namespace tovra_test {
namespace {

using platform::runtime::MetadataMode;
using platform::runtime::NativeCodeRuntime;
using platform::runtime::RegistrationResult;
using ::testing::HasSubstr;

// Gives the writer's image of one module as a string, so that tests can cut it, extend it or
// compare it byte for byte.
std::string ImageFor(const std::string& module) { return platform::runtime::WriteMetadataImage({module}); }

TEST(MetadataTest, EachResultHasItsCheckAndOnlyAnAcceptedImageCountsAsRegistered) {
  using enum RegistrationResult;
  // The steps share one run time and depend on their order. Both refused modes come before the
  // accepted step for platform, so a refusal that counted as a registration would turn that step's
  // OK into HOMOLOGOUS_ASSEMBLY_HAS_LOADED. The repeats use the other mode, which shows that a
  // second image is refused whatever its mode.
  const struct {
    std::string image;
    MetadataMode mode;
    RegistrationResult result;
  } steps[] = {
      {ImageFor("physics"), MetadataMode::SuperSet, AOT_ASSEMBLY_NOT_FIND},
      {ImageFor("platform"), MetadataMode{2}, INVALID_HOMOLOGOUS_MODE},
      {ImageFor("platform"), MetadataMode{-1}, INVALID_HOMOLOGOUS_MODE},
      {ImageFor("platform"), MetadataMode::SuperSet, OK},
      {ImageFor("platform"), MetadataMode::Consistent, HOMOLOGOUS_ASSEMBLY_HAS_LOADED},
      {R"({"format": "tovra-metadata", "version": 1, "module": "render"})", MetadataMode::Consistent, OK},
      {ImageFor("render"), MetadataMode::SuperSet, HOMOLOGOUS_ASSEMBLY_HAS_LOADED},
  };
  NativeCodeRuntime runtime;
  // Names are compared instead of values, so a failure prints the results as words.
  for (const auto& step : steps)
    EXPECT_EQ(EnumName(runtime.RegisterMetadata(ImageBytes(step.image), step.mode)), EnumName(step.result))
        << step.image;
}

TEST(MetadataTest, AMalformedImageIsABadImage) {
  // Each entry breaks one thing: the JSON itself, its kind, its end, its format name, its version,
  // or its set of keys.
  const std::string images[] = {
      "",
      "[]",
      ImageFor("platform").substr(0, 40),
      ImageFor("platform") + "more",
      TestModuleImage("launcher_v1"),
      R"({"format": "other", "version": 1, "module": "platform"})",
      R"({"format": "tovra-metadata", "version": 2, "module": "platform"})",
      R"({"format": "tovra-metadata", "version": 1})",
      R"({"format": "tovra-metadata", "version": 1, "module": 7})",
      R"({"format": "tovra-metadata", "version": 1, "module": "platform", "more": 1})",
  };
  // A new run time for each image keeps one attempt from affecting the next.
  for (const auto& image : images)
    EXPECT_EQ(NativeCodeRuntime().RegisterMetadata(ImageBytes(image), MetadataMode::SuperSet),
              RegistrationResult::BAD_IMAGE)
        << image.substr(0, 80);
}

TEST(MetadataTest, TheToolWritesAnImageOrSaysWhyNot) {
  const TempFolder folder;
  const std::string file = folder.path() / "image.bytes";

  const ProcessRun unknown = RunProcess(TOVRA_WRITE_METADATA_PATH, {"physics", file});
  EXPECT_EQ(unknown.exit_code, 1);
  EXPECT_THAT(unknown.err, HasSubstr("no module 'physics'"));
  EXPECT_FALSE(std::filesystem::exists(file));

  // On Linux /dev/full opens normally and fails on writing, so this error comes from the write and
  // not from the opening.
  const ProcessRun full = RunProcess(TOVRA_WRITE_METADATA_PATH, {"dialogue", "/dev/full"});
  EXPECT_EQ(full.exit_code, 1);
  EXPECT_THAT(full.err, HasSubstr("cannot write '/dev/full'"));

  // The path refused above for physics now works, and the file must match the image built in this
  // process.
  EXPECT_EQ(RunProcess(TOVRA_WRITE_METADATA_PATH, {"dialogue", file}).exit_code, 0);
  EXPECT_EQ(platform::ReadFile(file), ImageFor("dialogue"));
}

}  // namespace
}  // namespace tovra_test
