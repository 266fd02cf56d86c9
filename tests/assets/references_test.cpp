// Assets that refer to each other and to their sub-objects, and scenes that refer to assets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "platform/assets/resources.h"
#include "platform/assets/sprite.h"
#include "platform/loop/frame_loop.h"
#include "platform/scene/scene_asset.h"
#include "platform/scene/world.h"
#include "platform/storage/type_registry.h"
#include "support/asset_texts.h"
#include "support/error_text.h"
#include "support/temp_folder.h"

namespace references_test {

using platform::Ref;
using platform::TypeBuilder;

class Book;

struct Note {
  std::optional<std::string> text;
  Ref<Book> about;
  static void Describe(TypeBuilder<Note>& type) { type.Field("text", &Note::text).Field("about", &Note::about); }
};

class Book : public platform::Asset {
 public:
  static inline int alive = 0;
  static inline int enabled = 0;
  Book() { ++alive; }
  ~Book() override { --alive; }

  Ref<Book> next;
  Ref<platform::Sprite> cover;
  float weight = 0.1f;
  Note note;
  std::shared_ptr<Note> shared;
  std::optional<std::vector<Note>> notes;

  static void Describe(TypeBuilder<Book>& type) {
    type.Field("next", &Book::next)
        .Field("cover", &Book::cover)
        .Field("weight", &Book::weight)
        .Field("note", &Book::note)
        .Field("shared", &Book::shared)
        .Field("notes", &Book::notes);
  }

 private:
  void OnFieldsRead(const platform::StoredFile& file) override {
    if (!next.empty() && next->weight < 0) file.Fail(*this, "the next book weighs less than nothing");
  }
  void OnEnable() override { ++enabled; }
};

class Shelf : public platform::Component {
 public:
  Ref<Book> book;
  static void Describe(TypeBuilder<Shelf>& type) { type.Field("book", &Shelf::book); }
};

TOVRA_REGISTER_TYPE(Book, "Test.Book");
TOVRA_REGISTER_TYPE(Shelf, "Test.Shelf");

namespace {

using platform::DataError;
using platform::Resources;
using platform::WriteAsset;
using testing::HasSubstr;
using tovra_test::AssetTexts;
using tovra_test::ErrorText;

std::shared_ptr<Book> AddChapter(Book& book) {
  auto chapter = std::make_shared<Book>();
  book.AddSubObject(chapter);
  return chapter;
}

class ReferencesTest : public ::testing::Test {
 protected:
  void SetUp() override { Resources::SetAppFolder(app.path()); }
  void TearDown() override { Resources::SetAppFolder({}); }

  tovra_test::TempFolder app;
  platform::FrameLoop loop;
  platform::World world{loop};
};

TEST_F(ReferencesTest, TwoAssetsWithSubObjectsAndASceneComeBackAsTheSameObjects) {
  platform::AssetLibrary authored;
  auto first = std::make_shared<Book>();
  auto second = std::make_shared<Book>();
  authored.Add("Books/First", first);
  authored.Add("Books/Second", second);
  auto one = AddChapter(*first);
  auto two = AddChapter(*first);
  first->next = second;
  second->next = first;
  one->next = two;
  two->next = first;
  first->note = {"", two};
  first->notes.emplace();
  one->notes = {{std::nullopt, second}};
  AddChapter(*second)->shared = std::make_shared<Note>(Note{"共用", first});
  const std::string first_text = WriteAsset(*first);
  const std::string second_text = WriteAsset(*second);
  EXPECT_THAT(first_text, HasSubstr("\"weight\": 0.1,"));
  app.Write("Resources/Books/First.json", first_text);
  app.Write("Resources/Books/Second.json", second_text);

  world.LoadScene(app.Write(
      "Scene.json", R"({"objects": [{"components": [{"type": "Test.Shelf", "fields": {"book": "Books/Second"}}]}]})"));

  const Ref<Book> loaded_second = world.FindComponents<Shelf>().at(0)->book;
  const auto loaded_first = Resources::Load<Book>("Books/First");
  ASSERT_TRUE(IsPresent(loaded_second));
  EXPECT_EQ(loaded_second.lock(), Resources::Load<Book>("Books/Second"));
  EXPECT_EQ(loaded_second->next.lock(), loaded_first);
  EXPECT_EQ(loaded_first->next, loaded_second);
  ASSERT_EQ(loaded_first->sub_objects().size(), 2u);
  const auto& loaded_one = dynamic_cast<Book&>(*loaded_first->sub_objects()[0]);
  EXPECT_EQ(loaded_one.next, loaded_first->note.about);
  EXPECT_EQ(loaded_one.next->next.lock(), loaded_first);
  EXPECT_EQ(loaded_one.notes.value().at(0).about, loaded_second);
  EXPECT_TRUE(loaded_first->notes.value().empty());
  EXPECT_FALSE(loaded_second->notes.has_value());
  EXPECT_EQ(WriteAsset(*loaded_first), first_text);
  EXPECT_EQ(WriteAsset(*loaded_second), second_text);
}

TEST_F(ReferencesTest, AKeyGivesOneObjectUntilThatIsDestroyed) {
  app.Write(
      "Resources/Book.json",
      R"({"type": "Test.Book", "fields": {"cover": "Cover", "next": 7}, "objects": [{"id": 7, "type": "Test.Book"}]})");
  app.Write("Resources/Cover.json", R"({"type": "Sprite", "fields": {"image": "Pixels", "width": 2}})");
  app.Write("Resources/Pixels.bytes", "rgba");
  const Ref<Book> book = Resources::Load<Book>("Book");
  ASSERT_TRUE(IsPresent(book));
  EXPECT_EQ(book->cover->image->text(), "rgba");
  EXPECT_EQ(Resources::Load<Book>("Book"), book.lock());

  const Ref<Book> chapter = book->next;
  const auto cover = book->cover;
  book->Destroy();
  EXPECT_TRUE(chapter.destroyed());
  const auto again = Resources::Load<Book>("Book");
  ASSERT_TRUE(IsPresent(again));
  EXPECT_TRUE(book.destroyed());
  EXPECT_EQ(again->cover, cover);
}

TEST_F(ReferencesTest, AFailedLoadNamesTheFaultAndLeavesNoObjectBehind) {
  const std::pair<const char*, const char*> cases[] = {
      {R"("fields": {"next": "Nowhere"})", "B.json: fields.next: refers to unknown key 'Nowhere'"},
      {R"("fields": {"cover": "A"})", "B.json: fields.cover: key 'A' is a Test.Book, not a Sprite"},
      {R"("fields": {"next": true})", "B.json: fields.next: expected an id, an asset's key or null"},
      {R"("fields": {"notes": [{"txet": ""}]})", "B.json: fields.notes[0].txet: unknown field"},
      {R"("fields": {"weight": -1})", "A.json: the object with id 5: the next book weighs less than nothing"},
      {R"("objects": [{"id": 4, "type": "Test.Book", "fields": {"weight": ""}}])",
       "B.json: objects[0].fields.weight: expected a number (in the object with id 4)"},
      {R"("objects": [{"id": 4, "type": "Test.Book"}, {"id": 4, "type": "Test.Book"}])",
       "objects[1].id: duplicate id 4"},
      {R"("objects": [{"id": 0, "type": "Test.Book"}])", "objects[0].id: id 0 stands for the file's own asset"},
      {R"("objects": [{"type": "Test.Book"}])", "B.json: objects[0].id: missing"},
      {R"("fields": {)", "B.json: malformed JSON"},
  };
  for (const auto& [content, message] : cases) {
    const int alive = Book::alive;
    const int enabled = Book::enabled;
    AssetTexts assets;
    assets.files["A"] =
        R"({"type": "Test.Book", "objects": [{"id": 5, "type": "Test.Book", "fields": {"next": "B"}}]})";
    assets.files["B"] = std::string(R"({"type": "Test.Book", )") + content + "}";
    EXPECT_THAT(ErrorText<DataError>([&] { assets.Load("A"); }), HasSubstr(message));
    EXPECT_EQ(Book::alive, alive) << message;
    EXPECT_EQ(Book::enabled, enabled) << message;

    assets.files["B"] = R"({"type": "Test.Book"})";
    EXPECT_NE(assets.Load("A"), nullptr);
    EXPECT_EQ(Book::enabled, enabled + 3);
  }
}

TEST_F(ReferencesTest, ALongChainOfKeysLoadsWithoutRecursing) {
  constexpr int kBooks = 20000;
  AssetTexts assets;
  for (int i = 0; i < kBooks; ++i)
    assets.files[std::to_string(i)] =
        R"({"type": "Test.Book", "fields": {"next": ")" + std::to_string((i + 1) % kBooks) + "\"}}";
  const auto first = assets.Load<Book>("0");
  EXPECT_EQ(assets.Load<Book>(std::to_string(kBooks - 1))->next.lock(), first);
}

TEST_F(ReferencesTest, WhatAFileCouldNotBringBackIsNotWritten) {
  platform::AssetLibrary here, elsewhere;
  const auto book = std::make_shared<Book>(), other = std::make_shared<Book>(), foreign = std::make_shared<Book>();
  here.Add("Book", book);
  here.Add("Other", other);
  elsewhere.Add("Foreign", foreign);
  const auto keyless = std::make_shared<Book>();
  const auto destroyed = AddChapter(*book);
  destroyed->Destroy();
  const auto error = [&] { return ErrorText<DataError>([&] { WriteAsset(*book); }); };

  for (const Ref<Book>& target :
       std::vector<Ref<Book>>{keyless, destroyed, foreign, AddChapter(*other), std::make_shared<Book>()}) {
    book->note.about = target;
    EXPECT_THAT(error(), HasSubstr("fields.note.about: refers to "));
  }
  book->note = {"\xff", other};
  EXPECT_THAT(error(), HasSubstr("fields.note.text: "));
  book->weight = std::numeric_limits<float>::infinity();
  EXPECT_THAT(error(), HasSubstr("fields.weight: "));
}

TEST_F(ReferencesTest, ASceneAssetBringsItsAssetsAlongAndIsCheckedWhenItLoads) {
  AssetTexts assets;
  assets.files["Room"] = R"({"type": "Scene", "fields": {"objects": [
      {"components": [{"type": "Test.Shelf", "fields": {"book": "Book"}}]}]}})";
  EXPECT_THAT(ErrorText<DataError>([&] { assets.Load("Room"); }),
              HasSubstr("Room.json: fields.objects[0].components[0].fields.book: refers to unknown key 'Book'"));

  assets.files["Book"] = R"({"type": "Test.Book"})";
  const auto room = assets.Load<platform::SceneAsset>("Room");
  EXPECT_TRUE(world.objects().empty());
  world.LoadScene(*room);
  EXPECT_EQ(world.FindComponents<Shelf>().at(0)->book.lock(), assets.library.Find("Book"));
  EXPECT_EQ(WriteAsset(*assets.Load("Copy", WriteAsset(*room))), WriteAsset(*room));

  assets.library.Find("Book")->Destroy();
  EXPECT_THAT(ErrorText<DataError>([&] { world.LoadScene(*room); }), HasSubstr("destroyed"));
  EXPECT_EQ(world.objects().size(), 1u);
}

}  // namespace
}  // namespace references_test
