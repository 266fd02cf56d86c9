/*
 * Checks how JSON documents become typed assets and are written back, and how the type registry
 * finds a type by name, by C++ type or by object. The small asset types below are registered at
 * namespace scope, so they are in the global registry before a test runs. ReadAsset and WriteAsset
 * work on documents, LoadAssetFile on a file, and Resources on a path below the app's folder
 * together with a wanted type. Their failures differ: a bad document raises DataError with its
 * origin, a resource that is absent or of another type gives null, and a path out of the folder
 * raises ArgumentError.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/errors.h"
#include "platform/scene/asset.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/widgets.h"
#include "scene/probe.h"

namespace scene_test {

// The values are explicit because a document stores the number: High is written as 2.
enum class Mode { Off = 0, Low = 1, High = 2 };

// Has the one field that Settings inherits, for checking that base fields are written, read and
// found through the derived type.
class BaseSettings : public platform::Asset {
 public:
  int level = 1;
  static void Describe(platform::TypeBuilder<BaseSettings>& type) { type.Field("level", &BaseSettings::level); }
};

// Has fields of several kinds: text, optional text, fraction, list, enumeration and vector. The
// defaults differ from the values used in the documents, so a field that was not read can be
// noticed.
class Settings : public BaseSettings {
 public:
  std::string title = "none";
  // Null in a document means no value, which is why the error for a wrong kind says "a text or
  // null".
  std::optional<std::string> url;
  float ratio = 0.5f;
  std::vector<int> list;
  Mode mode = Mode::Off;
  platform::Vector2 size{0.f};
  static void Describe(platform::TypeBuilder<Settings>& type) {
    // The order of these calls is the order in which the fields are written. Naming the base puts
    // level in front of them, and makes Settings acceptable where BaseSettings is asked for.
    type.BaseType<BaseSettings>()
        .Field("title", &Settings::title)
        .Field("url", &Settings::url)
        .Field("ratio", &Settings::ratio)
        .Field("list", &Settings::list)
        .Field("mode", &Settings::mode)
        .Field("size", &Settings::size);
  }
};

// An asset without fields, serving as the type that does not match and as a second type for the
// registry.
class Other : public platform::Asset {
 public:
  static void Describe(platform::TypeBuilder<Other>&) {}
};

// An asset with a reference field: asset files have no ids to fill it from.
class Linked : public platform::Asset {
 public:
  platform::Ref<platform::GameObject> target;
  static void Describe(platform::TypeBuilder<Linked>& type) { type.Field("target", &Linked::target); }
};

// Registered nowhere: TypeOf falls back to its registered base.
class UnregisteredSettings : public Settings {};

}  // namespace scene_test

// The names given here are what a document's "type" key refers to; they are independent of the C++
// names.
TOVRA_REGISTER_TYPE(scene_test::BaseSettings, "Test.BaseSettings");
TOVRA_REGISTER_TYPE(scene_test::Settings, "Test.Settings");
TOVRA_REGISTER_TYPE(scene_test::Other, "Test.Other");
TOVRA_REGISTER_TYPE(scene_test::Linked, "Test.Linked");

namespace scene_test {
namespace {

using platform::Json;

const std::filesystem::path kApp = std::filesystem::path(TOVRA_TEST_DATA_DIR) / "scene" / "app";

// Returns the message of the DataError that the action raises. An error of another kind passes
// through and fails the test, and an action that raises nothing gives a text that matches none of
// the expected messages.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const platform::DataError& e) {
    return e.what();
  }
  return "no DataError";
}

TEST(AssetTest, WriteGivesEveryFieldInDeclarationOrderBaseFirstAndReadsBack) {
  // Each field gets a value other than its default, so one that is skipped in writing or reading
  // changes the result.
  Settings settings;
  settings.set_name("Mine");
  settings.level = -4;
  settings.title = "标题";
  settings.url = "https://example.invalid";
  // A fraction that binary floating point holds exactly, so its written form has no rounding
  // digits.
  settings.ratio = 0.125f;
  settings.list = {5, 6};
  settings.mode = Mode::High;
  settings.size = {3.f, 4.f};

  const Json written = platform::WriteAsset(settings);
  // The texts are compared, which is stricter than comparing values: 3.0 and 3 differ here. The
  // expected text is parsed and dumped first to remove its line break and indentation.
  EXPECT_EQ(written.dump(), Json::parse(R"({"type":"Test.Settings","name":"Mine","fields":{"level":-4,"title":"标题",
      "url":"https://example.invalid","ratio":0.125,"list":[5,6],"mode":2,"size":[3.0,4.0]}})").dump());

  const auto file = std::filesystem::path(::testing::TempDir()) / "scene_asset_roundtrip.json";
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // it is loaded.
  std::ofstream(file) << written.dump(2);
  auto loaded = std::dynamic_pointer_cast<Settings>(platform::LoadAssetFile(file));
  ASSERT_NE(loaded, nullptr);
  // Writing the loaded asset again compares all its fields at once.
  EXPECT_EQ(platform::WriteAsset(*loaded), written);
  std::filesystem::remove(file);
}

TEST(AssetTest, OmittedFieldsKeepTheirDefaultsAndTheNameDefaultsToTheFileStem) {
  // The document is passed in directly. With no name in it, the origin "dir/Only.json" supplies
  // "Only".
  auto asset = platform::ReadAsset(Json::parse(R"({"type":"Test.Settings","fields":{"title":"t"}})"), "dir/Only.json");
  auto settings = std::dynamic_pointer_cast<Settings>(asset);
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
  // A message consists of the origin, the place and the problem. The place is a path into the
  // document, with list positions counted from zero, so the "2" in the list is at fields.list[1].
  // The value 3000000000 is a whole number but exceeds the largest 32-bit int, 2147483647, and
  // gets a message of its own.
  const Case cases[] = {
      {R"({"type":"Test.Nowhere"})", "a.json: type: unknown asset type 'Test.Nowhere'"},
      {R"({"type":"UI.Text"})", "a.json: type: 'UI.Text' is not an asset type"},
      {R"({"type":"Asset"})", "a.json: type: 'Asset' cannot be created from a file"},
      {R"({"name":"x"})", "a.json: type: missing asset type"},
      {R"({"type":"Test.Settings","extra":1})", "a.json: extra: unknown key"},
      {R"({"type":"Test.Settings","fields":{"levle":2}})", "a.json: fields.levle: unknown field of Test.Settings"},
      {R"({"type":"Test.Settings","fields":{"level":2.5}})", "a.json: fields.level: expected a whole number"},
      {R"({"type":"Test.Settings","fields":{"level":3000000000}})", "a.json: fields.level: value 3000000000 is out of range"},
      {R"({"type":"Test.Settings","fields":{"list":[1,"2"]}})", "a.json: fields.list[1]: expected a whole number"},
      {R"({"type":"Test.Settings","fields":{"url":5}})", "a.json: fields.url: expected a text or null"},
      {R"({"type":"Test.Linked","fields":{"target":4}})", "a.json: fields.target: references by id are not supported"},
      {R"([1,2])", "a.json: expected an asset object"},
  };
  for (const Case& c : cases) {
    const std::string message = ErrorOf([&] { platform::ReadAsset(Json::parse(c.json), "a.json"); });
    // The expected text may stand anywhere in the message, so wording around it does not matter.
    EXPECT_NE(message.find(c.message), std::string::npos) << c.json << " -> " << message;
  }
  // A null reference needs no id.
  EXPECT_NE(platform::ReadAsset(Json::parse(R"({"type":"Test.Linked","fields":{"target":null}})"), "a.json"), nullptr);
}

TEST(AssetTest, MissingAndMalformedFilesNameTheFile) {
  const auto missing = kApp / "Resources" / "Nothing.json";
  EXPECT_EQ(ErrorOf([&] { platform::LoadAssetFile(missing); }), missing.string() + ": file not found");
  const auto broken = kApp / "Resources" / "Broken.json";
  // A search backwards from position 0 can match only at the start, so this tests a prefix. What
  // follows is the JSON parser's own wording and is left open.
  EXPECT_EQ(ErrorOf([&] { platform::LoadAssetFile(broken); }).rfind(broken.string() + ": malformed JSON: ", 0), 0u);
}

class ResourcesTest : public ::testing::Test {
 protected:
  // The app folder is shared by the whole process, so it is set before each of these tests and
  // cleared after it.
  void SetUp() override { platform::Resources::SetAppFolder(kApp); }
  void TearDown() override { platform::Resources::SetAppFolder({}); }
};

TEST_F(ResourcesTest, LoadsDataAssetsByPath) {
  // The path is relative to the Resources folder and has no extension.
  auto settings = platform::Resources::Load<Settings>("Settings");
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->name(), "Settings");
  EXPECT_EQ(settings->level, 3);
  EXPECT_EQ(settings->title, "Tovra");
  // Comparing the optional with a text is true only if it holds a value, so no separate check is
  // needed.
  EXPECT_EQ(settings->url, "https://example.invalid/app");
  EXPECT_EQ(settings->list, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(settings->mode, Mode::High);
  EXPECT_EQ(settings->size, platform::Vector2(640.f, 480.f));
  // A base type accepts the derived asset; a folder path works.
  EXPECT_NE(platform::Resources::Load("Settings", platform::TypeRegistry::Global().Get<BaseSettings>()), nullptr);
  EXPECT_NE(platform::Resources::Load<Other>("Sub/Deep"), nullptr);
}

TEST_F(ResourcesTest, LoadsTextAssetsAsRawBytes) {
  auto notes = platform::Resources::Load<platform::TextAsset>("Notes");
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->name(), "Notes");
  // The zero byte would end a C string, and 0xfe and 0xff cannot occur in UTF-8, so the file must
  // come through neither cut nor converted.
  const std::vector<std::uint8_t> expected{0x00, 0x01, 0xfe, 0xff, 'M', 'Z'};
  EXPECT_EQ(std::vector<std::uint8_t>(notes->bytes().begin(), notes->bytes().end()), expected);
  auto readme = platform::Resources::Load<platform::TextAsset>("Readme");
  ASSERT_NE(readme, nullptr);
  EXPECT_EQ(readme->text(), "line one\nline two\n");
}

TEST_F(ResourcesTest, MissingOrOtherTypesGiveNullAndMalformedFilesRaise) {
  // Null covers three cases: no such file, a file that holds another asset type, and a file whose
  // extension does not belong to the wanted type. A file that is found but cannot be parsed raises
  // instead, so that a damaged asset is not taken for an absent one.
  EXPECT_EQ(platform::Resources::Load<Settings>("Nothing"), nullptr);
  EXPECT_EQ(platform::Resources::Load<Other>("Settings"), nullptr);
  EXPECT_EQ(platform::Resources::Load<platform::TextAsset>("Settings"), nullptr);  // no .bytes or .txt
  EXPECT_EQ(platform::Resources::Load<Settings>("Notes"), nullptr);                // no .json
  const std::string message = ErrorOf([] { platform::Resources::Load<Settings>("Broken"); });
  EXPECT_NE(message.find("Broken.json: malformed JSON"), std::string::npos) << message;
}

TEST_F(ResourcesTest, PathsThatLeaveTheResourcesFolderAreRefused) {
  // The first path leads back to an asset that exists, and is refused all the same: leaving the
  // folder on the way is enough. The others climb out from a subfolder, start at the root, or name
  // nothing.
  for (const char* path : {"../Resources/Settings", "Sub/../../x", "/etc/hostname", ""})
    EXPECT_THROW(platform::Resources::Load<Settings>(path), platform::ArgumentError) << path;
}

TEST(TypeRegistryTest, LooksUpByNameTypeAndObject) {
  const auto& registry = platform::TypeRegistry::Global();
  const platform::TypeInfo* settings = registry.Find("Test.Settings");
  ASSERT_NE(settings, nullptr);
  // The addresses are compared: both lookups must lead to the same TypeInfo, so pointers to it can
  // be used as identity.
  EXPECT_EQ(&registry.Get<Settings>(), settings);
  EXPECT_EQ(registry.Find("Test.Nowhere"), nullptr);
  EXPECT_TRUE(settings->is_asset);
  EXPECT_FALSE(settings->is_component);
  ASSERT_NE(settings->base(), nullptr);
  EXPECT_EQ(settings->base()->name, "Test.BaseSettings");
  // The relation has a direction: Settings derives from Asset, and the next line checks that the
  // reverse does not hold.
  EXPECT_TRUE(settings->IsSameOrDerivedFrom(registry.Get<platform::Asset>()));
  EXPECT_FALSE(registry.Get<platform::Asset>().IsSameOrDerivedFrom(*settings));
  EXPECT_NE(settings->FindField("level"), nullptr);  // from the base
  EXPECT_EQ(settings->FindField("nothing"), nullptr);
  EXPECT_TRUE(registry.Get<platform::ui::Text>().IsSameOrDerivedFrom(registry.Get<platform::Component>()));

  // Get raises for an unregistered type, whereas Find gives null for an unknown name. The error is
  // caught by hand because its message is checked for the readable C++ name.
  try {
    registry.Get<UnregisteredSettings>();
    FAIL();
  } catch (const platform::InvalidOperationError& e) {
    EXPECT_NE(std::string(e.what()).find("scene_test::UnregisteredSettings"), std::string::npos) << e.what();
  }

  UnregisteredSettings unregistered;
  Settings registered;
  Holder holder;
  EXPECT_EQ(registry.TypeOf(unregistered), settings);
  EXPECT_EQ(registry.TypeOf(registered), settings);
  EXPECT_EQ(registry.TypeOf(holder)->name, "Test.Holder");
  // A plain Object has no registered type to fall back to, so the answer is null.
  platform::Object plain;
  EXPECT_EQ(registry.TypeOf(plain), nullptr);
}

TEST(TypeRegistryTest, RegisteringANameOrATypeTwiceRaises) {
  // A registry of its own, so these registrations do not reach the global one.
  platform::TypeRegistry registry;
  registry.Register<Other>("Twice");
  EXPECT_THROW(registry.Register<Linked>("Twice"), platform::InvalidOperationError);
  EXPECT_THROW(registry.Register<Other>("Again"), platform::InvalidOperationError);
  // The second registration of Other was refused because of its type and must leave nothing behind
  // under its new name. Likewise "Twice" must still mean Other after Linked was refused.
  EXPECT_EQ(registry.Find("Again"), nullptr);
  EXPECT_EQ(registry.Find("Twice")->type, std::type_index(typeid(Other)));
}

}  // namespace
}  // namespace scene_test
