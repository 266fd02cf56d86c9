#include "platform/assets/asset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/resources.h"
#include "platform/assets/text_asset.h"
#include "platform/core/errors.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/type_registry.h"
#include "platform/ui/widgets.h"
#include "support/asset_texts.h"
#include "support/error_text.h"

namespace asset_test {

enum class Mode { Off = 0, Low = 1, High = 2 };

class BaseSettings : public platform::Asset {
 public:
  int level = 1;
  static void Describe(platform::TypeBuilder<BaseSettings>& type) { type.Field("level", &BaseSettings::level); }
};

class Settings : public BaseSettings {
 public:
  std::string title = "none";
  std::optional<std::string> url;
  float ratio = 0.5f;
  std::vector<int> list;
  Mode mode = Mode::Off;
  platform::Vector2 size{0.f};
  static void Describe(platform::TypeBuilder<Settings>& type) {
    type.Base<BaseSettings>()
        .Field("title", &Settings::title)
        .Field("url", &Settings::url)
        .Field("ratio", &Settings::ratio)
        .Field("list", &Settings::list)
        .Field("mode", &Settings::mode)
        .Field("size", &Settings::size);
  }
};

class Other : public platform::Asset {
 public:
  static void Describe(platform::TypeBuilder<Other>&) {}
};

class Linked : public platform::Asset {
 public:
  platform::Ref<platform::SceneObject> target;
  static void Describe(platform::TypeBuilder<Linked>& type) { type.Field("target", &Linked::target); }
};

// Registered nowhere: TypeOf falls back to its registered base.
class UnregisteredSettings : public Settings {};

}  // namespace asset_test

TOVRA_REGISTER_TYPE(asset_test::BaseSettings, "Test.BaseSettings");
TOVRA_REGISTER_TYPE(asset_test::Settings, "Test.Settings");
TOVRA_REGISTER_TYPE(asset_test::Other, "Test.Other");
TOVRA_REGISTER_TYPE(asset_test::Linked, "Test.Linked");

namespace asset_test {
namespace {

using platform::Json;
using tovra_test::AssetTexts;

const std::filesystem::path kApp = std::filesystem::path(TOVRA_TEST_DATA_DIR) / "assets" / "app";

std::string ErrorOf(const std::function<void()>& action) { return tovra_test::ErrorText<platform::DataError>(action); }

TEST(AssetTest, WriteGivesEveryFieldInDeclarationOrderBaseFirstAndReadsBack) {
  Settings settings;
  settings.set_name("Mine");
  settings.level = -4;
  settings.title = "标题";
  settings.url = "https://example.invalid";
  settings.ratio = 0.125f;
  settings.list = {5, 6};
  settings.mode = Mode::High;
  settings.size = {3.f, 4.f};

  const std::string written = platform::WriteAsset(settings);
  EXPECT_EQ(Json::parse(written).dump(),
            Json::parse(R"({"type":"Test.Settings","name":"Mine","fields":{"level":-4,"title":"标题",
      "url":"https://example.invalid","ratio":0.125,"list":[5,6],"mode":2,"size":[3.0,4.0]}})")
                .dump());

  auto loaded = AssetTexts().Load<Settings>("Mine", written);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(platform::WriteAsset(*loaded), written);
}

TEST(AssetTest, OmittedFieldsKeepTheirDefaultsAndTheNameDefaultsToTheFileStem) {
  auto settings = AssetTexts().Load<Settings>("dir/Only", R"({"type":"Test.Settings","fields":{"title":"t"}})");
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->name(), "Only");
  EXPECT_EQ(settings->title, "t");
  EXPECT_EQ(settings->level, 1);
  EXPECT_FALSE(settings->url.has_value());
}

TEST(AssetTest, BadAssetDocumentsNameTheOriginAndTheField) {
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {R"({"type":"Test.Nowhere"})", "a.json: type: unknown asset type 'Test.Nowhere'"},
      {R"({"type":"UI.Text"})", "a.json: type: 'UI.Text' is no asset type"},
      {R"({"type":"Asset"})", "a.json: type: 'Asset' cannot be created from a file"},
      {R"({"name":"x"})", "a.json: type: missing"},
      {R"({"type":"Test.Settings","extra":1})", "a.json: extra: unknown key"},
      {R"({"type":"Test.Settings","fields":{"levle":2}})", "a.json: fields.levle: unknown field of Test.Settings"},
      {R"({"type":"Test.Settings","fields":{"level":2.5}})", "a.json: fields.level: expected a whole number"},
      {R"({"type":"Test.Settings","fields":{"level":3000000000}})",
       "a.json: fields.level: value 3000000000 is out of range"},
      {R"({"type":"Test.Settings","fields":{"list":[1,"2"]}})", "a.json: fields.list[1]: expected a whole number"},
      {R"({"type":"Test.Settings","fields":{"url":5}})", "a.json: fields.url: expected a text"},
      {R"({"type":"Test.Linked","fields":{"target":4}})", "a.json: fields.target: refers to unknown id 4"},
      {R"({"type":"Test.Settings","fields":{"level":18446744073709551615}})",
       "a.json: fields.level: value 18446744073709551615 is out of range"},
      {R"({"type":"Test.Settings","fields":{"mode":4294967296}})",
       "a.json: fields.mode: value 4294967296 is out of range"},
      {R"({"type":"Test.Settings","fields":{"level":1,"level":2}})", "a.json: fields.level: the key is repeated"},
      {R"([1,2])", "a.json: expected an object"},
  };
  for (const Case& c : cases) {
    const std::string message = ErrorOf([&] { AssetTexts().Load("a", c.json); });
    EXPECT_NE(message.find(c.message), std::string::npos) << c.json << " -> " << message;
  }
  // A null reference needs no id.
  EXPECT_NE(AssetTexts().Load("a", R"({"type":"Test.Linked","fields":{"target":null}})"), nullptr);
}

TEST(AssetTest, MissingAndMalformedFilesNameTheFile) {
  const auto missing = kApp / "Resources" / "Nothing.json";
  EXPECT_EQ(ErrorOf([&] { platform::ReadJsonFile(missing); }), missing.string() + ": file not found");
  const auto broken = kApp / "Resources" / "Broken.json";
  EXPECT_EQ(ErrorOf([&] { platform::ReadJsonFile(broken); }).rfind(broken.string() + ": malformed JSON: ", 0), 0u);
}

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Resources::SetAppFolder(kApp); }
  void TearDown() override { platform::Resources::SetAppFolder({}); }
};

TEST_F(ResourcesTest, LoadsDataAssetsByPath) {
  auto settings = platform::Resources::Load<Settings>("Settings");
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->name(), "Settings");
  EXPECT_EQ(settings->level, 3);
  EXPECT_EQ(settings->title, "Tovra");
  EXPECT_EQ(settings->url, "https://example.invalid/app");
  EXPECT_EQ(settings->list, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(settings->mode, Mode::High);
  EXPECT_EQ(settings->size, platform::Vector2(640.f, 480.f));
  // A base type accepts the derived asset; a folder path works.
  EXPECT_EQ(platform::Resources::Load<BaseSettings>("Settings"), settings);
  EXPECT_NE(platform::Resources::Load<Other>("Sub/Deep"), nullptr);
}

TEST_F(ResourcesTest, LoadsTextAssetsAsRawBytes) {
  auto notes = platform::Resources::Load<platform::TextAsset>("Notes");
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->name(), "Notes");
  const std::vector<std::uint8_t> expected{0x00, 0x01, 0xfe, 0xff, 'o', 'k'};
  EXPECT_EQ(std::vector<std::uint8_t>(notes->bytes().begin(), notes->bytes().end()), expected);
  auto readme = platform::Resources::Load<platform::TextAsset>("Readme");
  ASSERT_NE(readme, nullptr);
  EXPECT_EQ(readme->text(), "line one\nline two\n");
}

TEST_F(ResourcesTest, MissingOrOtherTypesGiveNullAndMalformedFilesRaise) {
  EXPECT_EQ(platform::Resources::Load<Settings>("Nothing"), nullptr);
  EXPECT_EQ(platform::Resources::Load<Other>("Settings"), nullptr);
  EXPECT_EQ(platform::Resources::Load<platform::TextAsset>("Settings"), nullptr);  // no .bytes or .txt
  EXPECT_EQ(platform::Resources::Load<Settings>("Notes"), nullptr);                // no .json
  const std::string message = ErrorOf([] { platform::Resources::Load<Settings>("Broken"); });
  EXPECT_NE(message.find("Broken.json: malformed JSON"), std::string::npos) << message;
}

TEST_F(ResourcesTest, PathsThatLeaveTheResourcesFolderAreRefused) {
  for (const char* path : {"../Resources/Settings", "Sub/../../x", "/etc/hostname", "", "./Settings", "Sub//Deep"})
    EXPECT_THROW(platform::Resources::Load<Settings>(path), platform::ArgumentError) << path;
}

TEST(TypeRegistryTest, LooksUpByNameTypeAndObject) {
  const auto& registry = platform::TypeRegistry::Global();
  const platform::TypeInfo* settings = registry.Find("Test.Settings");
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(&registry.Get<Settings>(), settings);
  EXPECT_EQ(registry.Find("Test.Nowhere"), nullptr);
  EXPECT_TRUE(settings->IsSameOrDerivedFrom(typeid(platform::Asset)));
  EXPECT_FALSE(settings->IsSameOrDerivedFrom(typeid(platform::Component)));
  EXPECT_TRUE(settings->IsSameOrDerivedFrom(typeid(BaseSettings)));
  EXPECT_FALSE(registry.Get<platform::Asset>().IsSameOrDerivedFrom(settings->type));
  EXPECT_NE(settings->FindField("level"), nullptr);  // from the base
  EXPECT_EQ(settings->FindField("nothing"), nullptr);
  EXPECT_TRUE(registry.Get<platform::ui::Text>().IsSameOrDerivedFrom(typeid(platform::Component)));

  try {
    registry.Get<UnregisteredSettings>();
    FAIL();
  } catch (const platform::InvalidOperationError& e) {
    EXPECT_NE(std::string(e.what()).find("asset_test::UnregisteredSettings"), std::string::npos) << e.what();
  }

  UnregisteredSettings unregistered;
  Settings registered;
  platform::ui::Text text;
  EXPECT_EQ(registry.TypeOf(unregistered), settings);
  EXPECT_EQ(registry.TypeOf(registered), settings);
  EXPECT_EQ(registry.TypeOf(text)->name, "UI.Text");
  platform::Object plain;
  EXPECT_EQ(registry.TypeOf(plain), nullptr);
}

TEST(TypeRegistryTest, RegisteringANameOrATypeTwiceRaises) {
  platform::TypeRegistry registry;
  registry.Register<Other>("Twice");
  EXPECT_THROW(registry.Register<Linked>("Twice"), platform::InvalidOperationError);
  EXPECT_THROW(registry.Register<Other>("Again"), platform::InvalidOperationError);
  EXPECT_EQ(registry.Find("Again"), nullptr);
  EXPECT_EQ(registry.Find("Twice")->type, std::type_index(typeid(Other)));
}

}  // namespace
}  // namespace asset_test
