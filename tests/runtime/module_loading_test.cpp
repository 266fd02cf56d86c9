// The native run time on real modules: loading, reflection, and what stays valid afterwards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>

#include "platform/core/errors.h"
#include "platform/loop/frame_loop.h"
#include "platform/runtime/module_image.h"
#include "platform/runtime/native_code_runtime.h"
#include "platform/runtime/sealed_file.h"
#include "platform/storage/type_registry.h"
#include "support/doubles.h"
#include "support/error_text.h"
#include "support/log_capture.h"
#include "support/test_modules.h"

namespace tovra_test {
namespace {

using platform::ModuleError;
using platform::runtime::CodeModule;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Each load has a run time of its own, gone by the time the module is used.
std::shared_ptr<CodeModule> LoadImage(const std::string& image) {
  return platform::runtime::NativeCodeRuntime().LoadModule(ImageBytes(image));
}

std::shared_ptr<CodeModule> Load(const std::string& name) { return LoadImage(TestModuleImage(name)); }

// Runs the launcher of a module. Neither lookup is checked for null, so the module must have this
// type and this method.
void Launch(const CodeModule& module) { module.FindType("Tovra.UI.Launcher")->FindMethod("Run")->Invoke(); }

class ModuleLoadingTest : public ::testing::Test {
 protected:
  // The services are global to the process, so TearDown clears them again for the tests that
  // follow.
  void SetUp() override { platform::Application::SetServices(std::make_shared<FakeAppServices>()); }
  void TearDown() override { platform::Application::SetServices(nullptr); }

  ScopedLogCapture log_;
};

TEST_F(ModuleLoadingTest, ModulesWithTheSameSymbolNamesEachKeepTheirOwnCodeAndStatics) {
  const auto first = Load("launcher_v1");
  const auto second = Load("launcher_v2");
  const auto first_again = Load("launcher_v1");
  // The run number is counted by a static in the module. The module first is launched twice and
  // reaches run 2, while first_again starts at run 1 in between, so two loads of one image share
  // no statics.
  for (const auto& module : {first, second, first_again, first}) Launch(*module);

  EXPECT_THAT(log_->AllLines(), ElementsAre("Launcher version 1, run 1", "Launcher version 2, run 1",
                                            "Launcher version 1, run 1", "Launcher version 1, run 2"));
}

TEST_F(ModuleLoadingTest, ARefusedOrDroppedModuleIsNeverGivenBackForALaterImage) {
  EXPECT_THROW(Load("no_table"), ModuleError);
  // The result is dropped at once, so this module object is gone before the next image is loaded.
  // If the loader took that image for the earlier one, version 1 would answer below.
  Load("launcher_v1");
  Launch(*Load("launcher_v2"));

  EXPECT_THAT(log_->AllLines(), ElementsAre("Launcher version 2, run 1"));
}

TEST_F(ModuleLoadingTest, StaticInitialisersRunOnceDuringTheLoad) {
  const auto module = Load("marking");
  // The mark is there before any method was invoked. The second check sees the whole log again, so
  // a repeat of the initialiser during the launch would show.
  EXPECT_THAT(log_->AllLines(), ElementsAre(kInitialiserMark));
  Launch(*module);
  EXPECT_THAT(log_->AllLines(), ElementsAre(kInitialiserMark, "Launcher version 1, run 1"));
}

TEST_F(ModuleLoadingTest, AStaticInitialiserThatRaisesFailsOnlyThatLoad) {
  // The message has to name the module as well as the cause, here a type registered twice.
  const std::string error = ErrorText<ModuleError>([] { Load("raising_initialiser"); });
  EXPECT_THAT(error, HasSubstr("static initialiser of the module 'RaisingInitialiser'"));
  EXPECT_THAT(error, HasSubstr("is registered twice"));

  // What ran before the failure has left pointers to the module's code in the host.
  EXPECT_NE(platform::TypeRegistry::Global().Find("Test.LeftBehind")->create(), nullptr);
  // Had the error passed through the dynamic loader, this thread would still hold its lock.
  Launch(*std::async(std::launch::async, Load, "launcher_v1").get());
}

TEST_F(ModuleLoadingTest, OnlyAStaticMethodWithoutParametersCanBeInvoked) {
  const auto module = Load("no_launcher");
  // A method is looked up in its own type: WithResult belongs to Test.Methods, and asking
  // Test.Empty for it gives null.
  EXPECT_EQ(module->FindType("Test.Empty")->FindMethod("WithResult"), nullptr);
  const auto& methods = *module->FindType("Test.Methods");

  // A result is no obstacle to the call, it is just not passed on. The single log line below shows
  // that the two refused methods did not run.
  methods.FindMethod("WithResult")->Invoke();
  EXPECT_THROW(methods.FindMethod("WithParameters")->Invoke(), platform::ArgumentError);
  EXPECT_THROW(methods.FindMethod("OfAnInstance")->Invoke(), platform::InvalidOperationError);
  EXPECT_THAT(log_->AllLines(), ElementsAre("WithResult ran"));
}

TEST_F(ModuleLoadingTest, ARoutineOutlivesItsModuleObjectAndItsErrorIsReported) {
  platform::FrameLoop loop;
  // The module object is a temporary that ends with this statement, while the routine still has
  // frames to run. Its code must therefore stay usable without the object.
  const auto start = [] { Load("no_launcher")->FindType("Test.Methods")->FindMethod("FailLater")->Invoke(); };
  start();
  for (int frame = 0; frame < 3; ++frame) loop.RunFrame(0.1f);

  const auto entries = log_->entries();
  // Stops the test here if there is no entry, since the next line reads the first one.
  ASSERT_EQ(entries.size(), 1u);
  // The error is raised in the module's code and must still be caught by its type in the host.
  EXPECT_THROW(std::rethrow_exception(entries[0].error), platform::DataError);
  // This one is still waiting when the loop ends and stops it.
  start();
}

TEST(ModuleImageTest, EveryCutIsRefused) {
  const std::string image = TestModuleImage("other_version");
  // The whole image has to pass first. Otherwise the cuts could be refused for some reason other
  // than their length.
  platform::runtime::CheckModuleImage(ImageBytes(image));
  // Tries each length up to 1024 and then each 97th: 1023, 1024, 1121, 1218. The odd step also
  // makes the later cuts end at varying alignments.
  for (std::size_t size = 0; size < image.size(); size += size < 1024 ? 1 : 97) {
    // An allocation of exactly this size, so that the address sanitizer sees a read beyond it.
    const std::vector<std::uint8_t> cut(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(size));
    ASSERT_THROW(platform::runtime::CheckModuleImage(cut), ModuleError) << size << " bytes";
  }
}

TEST(SealedFileTest, CannotBeChangedAndGoesWithItsOwner) {
  std::string path;
  {
    const platform::runtime::SealedFile file(ImageBytes("checked"));
    path = file.Path();
    // The flush matters: without it the text could stay in the stream's buffer and the write would
    // seem to succeed.
    EXPECT_FALSE(std::fstream(path) << "changed" << std::flush);
    // Shortening a file is a different operation from writing to it, so it is tried separately.
    EXPECT_THROW(std::filesystem::resize_file(path, 1), std::filesystem::filesystem_error);
    std::string content;
    std::ifstream(path) >> content;
    EXPECT_EQ(content, "checked");
  }
  // The path was copied out of the block, so it can still be checked after the owner has gone.
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace tovra_test
