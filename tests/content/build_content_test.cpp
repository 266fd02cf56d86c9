// The publishing command, run as an author would run it.
#include <map>

#include "content/content_fixture.h"

namespace tovra_test {
namespace {

using platform::AssetKind;
using platform::Catalog;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::map<fs::path, std::string> FilesBelow(const fs::path& root) {
  std::map<fs::path, std::string> files;
  for (const auto& item : fs::recursive_directory_iterator(root))
    if (item.is_regular_file()) files[item.path().lexically_relative(root)] = platform::ReadFile(item);
  return files;
}

ProcessRun Build(const TempFolder& folder) {
  return RunBuildContent({folder.path() / "assets", folder.path() / "manifest.json", folder.path() / "out"});
}

TEST(BuildContentTest, ListedAssetsComeFirstAndReferencesAreFoundInTheFiles) {
  const TempFolder folder;
  folder.Write("assets/Speakers/Ann.json", SpriteOf("Images/Ann"));
  folder.Write("assets/Images/Ann.png", "pixels");
  folder.Write("assets/Notes.txt", "Images/Ann");
  folder.Write("assets/.hidden/Notes.txt", "");
  folder.Write("built/liblogic.so", "code");
  folder.Write("manifest.json", R"({"assets": [{"key": "Notes", "labels": ["Intro"]},
      {"key": "Code/Logic", "file": "built/liblogic.so", "labels": ["HotDlls", "Linux"]}]})");
  const ProcessRun run = Build(folder);
  ASSERT_EQ(run.exit_code, 0) << Describe(run);

  const fs::path out = folder.path() / "out";
  const auto catalog = Catalog::Parse(platform::ReadFile(platform::FileAt(out, CatalogOf(out))), "catalog");
  std::vector<std::string> keys;
  for (const auto& entry : catalog.entries()) keys.push_back(entry.key);
  ASSERT_THAT(keys, ElementsAre("Notes", "Code/Logic", "Images/Ann", "Speakers/Ann"));
  EXPECT_THAT(catalog.Find("Speakers/Ann")->refers_to, ElementsAre("Images/Ann"));
  EXPECT_TRUE(catalog.Find("Notes")->refers_to.empty());
  const platform::CatalogEntry& logic = *catalog.Find("Code/Logic");
  EXPECT_THAT(logic.labels, ElementsAre("HotDlls", "Linux"));
  EXPECT_EQ(logic.kind, AssetKind::Bytes);
  EXPECT_EQ(logic.load_path, FileWith("{Brenn.cdn_url}", "code"));
  EXPECT_EQ(platform::ReadFile(FileWith(out, "code")), "code");
}

TEST(BuildContentTest, TheSameInputGivesTheSameBytesWhereverItLies) {
  PublishedContent first, second;
  for (int i = 0; i < 20; ++i) {
    first.Add(std::to_string(i) + ".txt", std::to_string(i));
    second.Add(std::to_string(19 - i) + ".txt", std::to_string(19 - i));
  }
  first.PublishAsBuiltIn();
  second.Publish();
  second.Publish();
  EXPECT_EQ(FilesBelow(first.server()), FilesBelow(second.server()));
  EXPECT_EQ(Digest::Of(platform::ReadFile(first.app() / "catalog.json")), CatalogOf(second.server()));
}

TEST(BuildContentTest, ScenesMayUseTheLayerNamesOfTheApp) {
  PublishedContent content;
  content.Add("Deck.json", R"({"type": "Scene", "fields": {"objects": [{"layer": "Stowaways"}]}})");
  EXPECT_THAT(content.TryPublish().err, HasSubstr("unknown layer name 'Stowaways'"));
  Overwrite(content.app() / "player.json", R"({"layers": ["Stowaways"]})");
  EXPECT_EQ(content.TryPublish().exit_code, 0);
}

TEST(BuildContentTest, BadInputFailsTheBuildAndLeavesWhatIsPublished) {
  const struct {
    const char* file;
    std::string text;
    const char* message;
  } cases[] = {
      {"assets/Ann.json", SpriteOf("Missing"), "Ann.json: fields.image: refers to unknown key 'Missing'"},
      {"assets/Ann.json", "{", "Ann.json: malformed JSON"},
      {"assets/VersionData.json",
       R"({"type": "Tovra.Data.VersionData", "fields": {"AppVersion": 18446744073709551615}})",
       "VersionData.json: fields.AppVersion: value 18446744073709551615 is out of range"},
      {"assets/Note.png", "", "both have the key 'Note'"},
      {"manifest.json", R"({"assets": [{"key": "Nope"}]})", "assets[0]: the asset folder has no file with the key"},
      {"manifest.json", R"({"assets": [{"key": "Note"}, {"key": "Note"}]})",
       "assets[1]: the key 'Note' is listed twice"},
      {"manifest.json", R"({"assets": [{"key": "A", "file": "gone.so"}]})", "gone.so: file not found"},
      {"manifest.json", R"({"assets": [{"key": "Note", "label": "A"}]})", "assets[0].label: unknown key"},
  };
  for (const auto& c : cases) {
    const TempFolder folder;
    folder.Write("assets/Note.txt", "note");
    folder.Write("manifest.json", R"({"assets": []})");
    ASSERT_EQ(Build(folder).exit_code, 0);
    const auto published = FilesBelow(folder.path() / "out");
    folder.Write(c.file, c.text);
    const ProcessRun run = Build(folder);
    EXPECT_EQ(run.exit_code, 1) << c.message;
    EXPECT_THAT(run.err, HasSubstr(c.message));
    EXPECT_EQ(FilesBelow(folder.path() / "out"), published);
  }
  EXPECT_EQ(RunBuildContent({"assets"}).exit_code, 2);
}

TEST(BuildContentTest, PublishingThatBreaksOffLeavesTheHashFileAlone) {
  PublishedContent content;
  content.Publish();
  const Digest before = CatalogOf(content.server());
  content.Add("Note.txt", "note");
  fs::create_directory(FileWith(content.server(), "note"));
  EXPECT_EQ(content.TryPublish().exit_code, 1);
  EXPECT_EQ(CatalogOf(content.server()), before);
}

}  // namespace
}  // namespace tovra_test
