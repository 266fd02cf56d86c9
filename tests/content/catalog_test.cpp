// Catalogs as bytes, what an update outdates, and load paths.
#include "platform/content/catalog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bootstrap/brenn.h"
#include "platform/content/load_path.h"
#include "support/error_text.h"

namespace platform {
namespace {

using ::testing::HasSubstr;
using tovra_test::ErrorText;

CatalogEntry Entry(const std::string& key, const std::string& bytes, std::vector<std::string> refers_to = {}) {
  return {key, {"Label"}, AssetKind::Data, "path", bytes.size(), Digest::Of(bytes), std::move(refers_to)};
}

Catalog CatalogOf(const std::vector<CatalogEntry>& entries) { return Catalog::Parse(Catalog::Write(entries), "c"); }

TEST(CatalogTest, TheStoredFormIsReadAndWrittenAlike) {
  const Catalog catalog = Catalog::Parse(R"({"entries": [
      {"key": "A", "labels": ["Label"], "kind": "data", "loadPath": "path", "size": 3, "refersTo": ["A"],
       "sha256": "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"}]})",
                                         "c");
  EXPECT_EQ(Catalog::Write(catalog.entries()), Catalog::Write({Entry("A", "abc", {"A"})}));
  EXPECT_EQ(catalog.Find("A"), &catalog.entries()[0]);
  EXPECT_EQ(catalog.Find("a"), nullptr);
}

TEST(CatalogTest, BadCatalogsAreRefusedNamingTheField) {
  const std::string good = Catalog::Write({Entry("A", "abc", {"B"}), Entry("B", "")});
  const struct {
    std::string from, to, message;
  } cases[] = {
      {good, "", "c: malformed JSON"},
      {good, "{}", "c: entries: missing"},
      {good, good + std::string(kMaxCatalogSize, ' '), "c: a catalog may have at most"},
      {R"("key": "B")", R"("key": "A")", "entries[1]: the key 'A' is listed twice"},
      {R"("key": "B")", R"("key": "C")", "entries[0]: refers to unknown key 'B'"},
      {R"("key": "A")", R"("key": "")", "entries[0].key: "},
      {R"("path")", R"("a\u0000b")", "entries[0].loadPath: "},
      {R"("data")", R"("code")", "entries[0].kind: "},
      {R"("size": 3)", R"("size": -1)", "entries[0].size: "},
      {R"("size": 3)", R"("size": 99999999999)", "entries[0].size: "},
      {R"("size": 3,)", "", "entries[0].size: missing"},
      {R"("size")", R"("length")", "entries[0].length: unknown key"},
      {"ba7816", "../../", "entries[0].sha256: "},
  };
  for (const auto& c : cases) {
    std::string bytes = good;
    bytes.replace(bytes.find(c.from), c.from.size(), c.to);
    EXPECT_THAT(ErrorText<DataError>([&] { Catalog::Parse(bytes, "c"); }), HasSubstr(c.message));
  }
}

TEST(CatalogTest, AChangeOutdatesAllThatReferToIt) {
  const auto release = [](const std::string& leaf) {
    return std::vector{Entry("Top", "t", {"Middle"}), Entry("Middle", "m", {"Top", "Leaf", "Same"}),
                       Entry("Leaf", leaf), Entry("Same", "s"), Entry("Dropped", "d")};
  };
  auto newer = release("new");
  newer.back().key = "Added";
  EXPECT_THAT(CatalogOf(release("old")).KeysOutdatedBy(CatalogOf(newer)),
              ::testing::UnorderedElementsAre("Top", "Middle", "Leaf", "Dropped"));
}

TEST(LoadPathTest, TokensStandForTheTextsAsTheyAreNow) {
  Brenn::cdn_url = "/a/{folder}";
  EXPECT_EQ(ExpandLoadPath("{Brenn.cdn_url}/x{Brenn.cdn_url}"), "/a/{folder}/x/a/{folder}");
  EXPECT_THAT(ErrorText<ContentError>([] { ExpandLoadPath("a/{Brenn.url}/x"); }), HasSubstr("token '{Brenn.url}'"));
  EXPECT_THAT(ErrorText<ContentError>([] { ExpandLoadPath("a/{Brenn.cdn_url"); }), HasSubstr("'{Brenn.cdn_url'"));
}

}  // namespace
}  // namespace platform
