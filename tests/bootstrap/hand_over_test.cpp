// The start-up sequence on the real run time and real modules, behind the content double.
#include <elf.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "bootstrap/bootstrap_fixture.h"
#include "platform/runtime/module_table.h"
#include "platform/runtime/native_code_runtime.h"
#include "support/test_modules.h"

namespace tovra_test {
namespace {

using platform::LogLevel;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

const Display kHandedOver{"启动应用..", "100%", 1.f};

class HandOverTest : public BootstrapTest {
 protected:
  void Launch(const std::string& image) {
    platform::runtime::Runtime::SetCurrent(std::make_shared<platform::runtime::NativeCodeRuntime>());
    SetLocalVersion(MakeVersion(3));
    content_->AddAsset("VersionData", MakeVersion(3, 1, 2));
    content_->AddAsset("Logic", MakeTextAsset("Logic", image), {"HotDlls", "Android"});
    CreateMain();
  }

  bool RunUntilShown(const Display& display) {
    return RunUntil([&] { return Shown() == display; });
  }

  bool RunUntilFailed() {
    return RunUntil([&] { return logs().Count(LogLevel::Exception) > 0; });
  }
};

TEST_F(HandOverTest, RunIsCalledOnceEvenAfterMetadataWasRefused) {
  content_->AddAsset("Damaged", MakeTextAsset("Damaged", "no metadata"), {"AotDlls", "Android"});
  Launch(TestModuleImage("launcher_v2"));
  ASSERT_TRUE(RunUntilShown(kHandedOver));
  RunFrames(10);

  EXPECT_THAT(Lines(LogLevel::Info), Contains("RegisterMetadata: Damaged, mode SuperSet, result BAD_IMAGE"));
  EXPECT_EQ(Lines(LogLevel::Info).back(), "Launcher version 2, run 1");
  EXPECT_THAT(app_->effects(), ElementsAre("Quit:0"));
}

TEST_F(HandOverTest, AModuleWithoutALauncherEndsTheSequenceSilently) {
  Launch(TestModuleImage("no_launcher"));
  ASSERT_TRUE(RunUntilShown(kHandedOver));
  RunFrames(10);

  EXPECT_EQ(MainTestAccess::hotUpdateAss()->name(), "NoLauncher");
  EXPECT_EQ(logs().AllLines().back(), "VersionData Local: v.3.0.0");
}

TEST_F(HandOverTest, AnErrorOfRunIsLoggedWithItsCause) {
  Launch(TestModuleImage("raising_run"));
  ASSERT_TRUE(RunUntilFailed());

  EXPECT_THAT(Lines(LogLevel::Exception),
              ElementsAre(AllOf(HasSubstr("InvocationError"), HasSubstr("LauncherFault: the launcher gave up"))));
  EXPECT_EQ(Shown(), kHandedOver);
}

// ---- images that cannot be loaded ----

std::string GoodImage() { return TestModuleImage("marking"); }

std::string RandomBytes() {
  std::string bytes(4096, '\0');
  std::generate(bytes.begin(), bytes.end(), std::mt19937());
  return bytes;
}

std::string WithHeader(std::string image, void (*change)(Elf64_Ehdr&)) {
  Elf64_Ehdr header;
  std::memcpy(&header, image.data(), sizeof header);
  change(header);
  std::memcpy(image.data(), &header, sizeof header);
  return image;
}

// As if built against a host that has Application::Services under another name. Only Run calls it.
std::string WithUnknownSymbol() {
  std::string image = GoodImage();
  const std::string known = "11Application8Services";
  return image.replace(image.find(known), known.size(), "11Application8Unheard_");
}

struct BadImage {
  const char* name;
  std::string (*make)();
  std::string reason;
};

const BadImage kBadImages[] = {
    {"Empty", [] { return std::string(); }, "is empty"},
    {"RandomBytes", RandomBytes, "not a shared object"},
    {"CutShort", [] { return GoodImage().substr(0, 5000); }, "cut short: it has 5000 bytes"},
    {"CutShortWithoutSectionTable",
     [] { return WithHeader(GoodImage().substr(0, 5000), [](Elf64_Ehdr& h) { h.e_shoff = h.e_shnum = 0; }); },
     "cut short: it has 5000 bytes, but a segment"},
    {"LastByteMissing", [] { return GoodImage().substr(0, GoodImage().size() - 1); }, "cut short"},
    {"OffsetThatWrapsAround", [] { return WithHeader(GoodImage(), [](Elf64_Ehdr& h) { h.e_phoff = -8; }); },
     "its segment table"},
    {"NoSegments", [] { return WithHeader(GoodImage(), [](Elf64_Ehdr& h) { h.e_phnum = 0; }); }, "loader refuses"},
    {"ObjectFile", [] { return WithHeader(GoodImage(), [](Elf64_Ehdr& h) { h.e_type = ET_REL; }); },
     "not a shared object"},
    {"OtherProcessor", [] { return WithHeader(GoodImage(), [](Elf64_Ehdr& h) { h.e_machine = EM_RISCV; }); },
     "another processor: ELF machine 243"},
    {"OtherWordSize", [] { return WithHeader(GoodImage(), [](Elf64_Ehdr& h) { h.e_ident[EI_CLASS] = ELFCLASS32; }); },
     "another processor"},
    {"SymbolTheHostLacks", WithUnknownSymbol, "Unheard_"},
    {"NoTable", [] { return TestModuleImage("no_table"); }, "exports no table"},
    {"OtherInterfaceVersion", [] { return TestModuleImage("other_version"); },
     "version 999, but this host has version " + std::to_string(platform::runtime::kModuleInterfaceVersion)},
    {"RaisingInitialiser", [] { return TestModuleImage("raising_initialiser"); }, "static initialiser"},
};

class BadImageTest : public HandOverTest, public ::testing::WithParamInterface<BadImage> {};

TEST_P(BadImageTest, EndsTheSequenceAt60WithTheReason) {
  const auto earlier = MakeModule("Earlier", {});
  MainTestAccess::hotUpdateAss() = earlier;
  Launch(GetParam().make());
  ASSERT_TRUE(RunUntilFailed());

  EXPECT_THAT(Lines(LogLevel::Exception),
              ElementsAre(AllOf(HasSubstr("ModuleError: The asset 'Logic'"), HasSubstr(GetParam().reason))));
  EXPECT_EQ(MainTestAccess::hotUpdateAss(), earlier);
  EXPECT_EQ(Shown(), (Display{"程序加载中..", "60%", 0.6f}));
  EXPECT_THAT(Lines(LogLevel::Info), Not(Contains(kInitialiserMark)));
}

INSTANTIATE_TEST_SUITE_P(Cases, BadImageTest, ::testing::ValuesIn(kBadImages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovra_test
