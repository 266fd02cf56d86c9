// The operations, the cache and catalog updates, against healthy content.
#include <set>

#include "content/content_fixture.h"
#include "content/scripted_server.h"
#include "platform/assets/sprite.h"

namespace tovra_test {
namespace {

using platform::ContentError;
using platform::Sprite;
using platform::TextAsset;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

std::vector<std::string> Paths(const std::vector<HttpsServer::Request>& requests) {
  std::vector<std::string> paths;
  for (const auto& request : requests) paths.push_back(request.path);
  return paths;
}

std::vector<std::string> TextsLabelled(const std::vector<std::string>& labels) {
  std::vector<std::string> texts;
  for (const auto& asset : Finish(Content::LoadAll<TextAsset>(Finish(Content::System().FindLocations(labels)))))
    texts.push_back(asset->text());
  return texts;
}

// Answers with `body` once `ready` holds.
ScriptedServer::Script AnswerWhen(std::function<bool()> ready, const std::string& body) {
  return [=](const ScriptedServer::Client& client) {
    for (int i = 0; i < 20000 && !ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (ready()) client.Send(ScriptedServer::Head(body.size()) + body);
  };
}

TEST_F(ContentTest, LabelsIntersectAndResultsKeepCatalogOrderWhenTheFirstArrivesLast) {
  content_.Add("Z.bin", "first", {"Code", "Linux"});
  content_.Add("Other.bin", "other", {"Code", "Android"});
  content_.Add("A.bin", "second", {"Linux", "Code"});
  content_.Add("Empty.bin", "", {"Linux", "Code"});
  content_.PublishAsBuiltIn();
  const auto second_has_arrived = [&] { return fs::exists(FileWith(content_.cache(), "second")); };
  const ScriptedServer server(content_.server(), FileWith("", "first"), AnswerWhen(second_has_arrived, "first"));
  Launch(content_.Settings(server.url(), server.ca_bundle()));

  EXPECT_THAT(TextsLabelled({"Code", "Linux"}), ElementsAre("first", "second", ""));
  EXPECT_THAT(TextsLabelled({"Code", "iOS"}), IsEmpty());
}

TEST_F(ContentTest, OverlappingLoadsShareOneDownloadAndOneObjectPerKey) {
  const std::string image(5 << 20, 'i');
  content_.Add("Images/Ann.png", image);
  content_.Add("Ann.json", SpriteOf("Images/Ann"));
  content_.PublishAsBuiltIn();
  HttpsServer server(content_.server());
  Launch(content_.Settings(server));

  const auto first = Content::Load<Sprite>("Ann");
  const auto second = Content::Load<Sprite>("Ann");
  const auto bytes = Content::Load<TextAsset>("Images/Ann");
  EXPECT_EQ(Finish(first), Finish(second));
  EXPECT_EQ(Finish(first)->image.lock(), Finish(bytes));
  EXPECT_TRUE(Finish(bytes)->text() == image);
  EXPECT_EQ(Finish(Content::Load<Sprite>("Ann")), Finish(first));
  EXPECT_EQ(server.TakeRequests().size(), 2u);
  ExpectWholeCache();
}

TEST_F(ContentTest, AMissingKeyAndAWrongTypeAreNamed) {
  content_.Add("Note.txt", "note");
  content_.PublishAsBuiltIn();
  Launch(content_.Settings());
  EXPECT_THAT(ErrorText<ContentError>([] { Text("Nope"); }), HasSubstr("'Nope': the catalog has no such key"));
  EXPECT_EQ(ErrorText<platform::InvalidCastError>([] { Finish(Content::Load<Sprite>("Note")); }),
            "The content key 'Note' is a TextAsset, not a Sprite.");
  EXPECT_THROW(Finish(Content::LoadAll<Sprite>({{"Note"}})), platform::InvalidCastError);
  EXPECT_THROW(Finish(Content::System().ApplyCatalogs({"../catalog"})), platform::ArgumentError);
}

TEST_F(ContentTest, ALoadThatFailsDoesNotSpoilAFileItShared) {
  content_.Add("Image.png", "pixels");
  content_.Add("Late.txt", "late");
  content_.Add("Bad.json", SpriteOf("Image"));
  content_.PublishAsBuiltIn();
  // It fails only once its image has been made into an asset.
  const std::string bad = R"({"type": "Sprite", "fields": {"image": "Image", "width": -1}})";
  platform::StoreFile(FileWith(content_.server(), bad), bad);
  auto entries = platform::Catalog::Parse(platform::ReadFile(content_.app() / "catalog.json"), "").entries();
  entries[0] = {"Bad", {}, entries[0].kind, FileWith("{Brenn.cdn_url}", bad), bad.size(), Digest::Of(bad), {"Image"}};
  Overwrite(content_.app() / "catalog.json", platform::Catalog::Write(entries));
  std::atomic<bool> has_failed = false;
  const ScriptedServer server(content_.server(), FileWith("", "late"),
                              AnswerWhen([&] { return has_failed.load(); }, "late"));
  Launch(content_.Settings(server.url(), server.ca_bundle()));

  const auto sharing = Content::LoadAll<TextAsset>({{"Image"}, {"Late"}});
  EXPECT_THAT(ErrorText<platform::DataError>([] { Finish(Content::Load<Sprite>("Bad")); }),
              HasSubstr("'Bad': fields.width: "));
  has_failed = true;
  EXPECT_EQ(Finish(sharing)[0]->text(), "pixels");
}

TEST_F(ContentTest, ASecondLaunchFetchesTheHashFileAndNothingElse) {
  for (int i = 0; i < 40; ++i) content_.Add(std::to_string(i) + ".txt", std::to_string(i), {"All"});
  content_.Publish();
  HttpsServer server(content_.server());
  Launch(content_.Settings(server));
  EXPECT_EQ(Finish(Refresh()), 1u);
  const auto texts = TextsLabelled({"All"});
  std::set<int> connections;
  for (const auto& request : server.TakeRequests()) connections.insert(request.connection);
  EXPECT_LE(connections.size(), 8u) << "connections are reused";

  Launch(content_.Settings(server));
  EXPECT_EQ(Finish(Refresh()), 0u);
  EXPECT_EQ(TextsLabelled({"All"}), texts);
  EXPECT_THAT(Paths(server.TakeRequests()), ElementsAre("/catalog.hash"));
  EXPECT_THAT(log_->AllLines(), IsEmpty());
}

TEST_F(ContentTest, OverlappingUpdatesBothCompleteAndLaterLoadsSeeTheNewContent) {
  content_.Add("Image.png", "old");
  content_.Add("Ann.json", SpriteOf("Image"));
  content_.Add("Same.txt", "same");
  content_.PublishAsBuiltIn();
  Launch(content_.Settings());
  const platform::Ref<Sprite> old_sprite = Finish(Content::Load<Sprite>("Ann"));
  const auto same = Finish(Content::Load<TextAsset>("Same"));

  content_.Add("Image.png", "new");
  content_.Publish();
  const auto first = Refresh();
  const auto second = Refresh();
  EXPECT_EQ(Finish(first), 1u);
  EXPECT_EQ(Finish(second), 1u);

  EXPECT_EQ(Finish(Content::Load<Sprite>("Ann"))->image->text(), "new");
  EXPECT_EQ(Finish(Content::Load<TextAsset>("Same")), same);
  EXPECT_EQ(old_sprite->image->text(), "old");
}

TEST_F(ContentTest, ALoadOvertakenByAnUpdateGivesTheNewAsset) {
  content_.Add("Note.txt", "old");
  content_.PublishAsBuiltIn();
  content_.Add("Note.txt", "new");
  content_.Publish();
  std::atomic<bool> updated = false;
  const ScriptedServer server(content_.server(), FileWith("", "old"),
                              AnswerWhen([&] { return updated.load(); }, "old"));
  Launch(content_.Settings(server.url(), server.ca_bundle()));

  const auto load = Content::Load<TextAsset>("Note");
  Finish(Refresh());
  updated = true;
  EXPECT_EQ(Finish(load)->text(), "new");
}

TEST_F(ContentTest, ADamagedCachedAssetIsFetchedAgain) {
  content_.Add("Note.txt", "note");
  content_.PublishAsBuiltIn();
  Launch(content_.Settings());
  Text("Note");
  for (const char* damage : {"nose", "no", "note and more"}) {
    Overwrite(FileWith(content_.cache(), "note"), damage);
    Launch(content_.Settings());
    EXPECT_EQ(Text("Note"), "note");
    ExpectWholeCache();
  }
}

TEST_F(ContentTest, TheCachedCatalogWinsUnlessItIsDamaged) {
  content_.Add("Note.txt", "built in");
  content_.PublishAsBuiltIn();
  content_.Add("Note.txt", "updated");
  content_.Publish();
  const std::string catalog = platform::FileAt(content_.cache(), CatalogOf(content_.server()));
  const std::function<void()> damages[] = {[&] { Overwrite(catalog, R"({"entries": []})"); },
                                           [&] { fs::remove(catalog); },
                                           [&] { Overwrite(platform::HashFileAt(content_.cache()), "../../x"); }};
  Launch(content_.Settings());
  for (const auto& damage : damages) {
    Finish(Refresh());
    Launch(content_.Settings());
    EXPECT_EQ(Text("Note"), "updated");

    damage();
    log_->Clear();
    Launch(content_.Settings());
    EXPECT_EQ(Text("Note"), "built in");
    EXPECT_THAT(log_->Lines(platform::LogLevel::Warning),
                ElementsAre(AllOf(HasSubstr(content_.cache()), HasSubstr("built-in"))));
  }
}

TEST_F(ContentTest, PartialFilesThatKilledProcessesLeftAreRemoved) {
  const fs::path abandoned = content_.cache() / ".partial-1", in_use = content_.cache() / ".partial-2";
  platform::StoreFile(abandoned, "x");
  platform::StoreFile(in_use, "x");
  fs::last_write_time(abandoned, fs::last_write_time(in_use) - std::chrono::hours(2));
  Launch(content_.Settings());
  Finish(Content::System().FindLocations({}));
  EXPECT_FALSE(fs::exists(abandoned));
  EXPECT_TRUE(fs::exists(in_use));
}

}  // namespace
}  // namespace tovra_test
