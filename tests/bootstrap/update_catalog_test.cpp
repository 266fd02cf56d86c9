// The content catalog refresh: the check, the update of exactly the catalogs found and the log
// lines.
#include <gtest/gtest.h>

#include "bootstrap/bootstrap_fixture.h"
#include "platform/core/errors.h"

namespace tovra_test {
namespace {

using platform::CatalogIdList;
using platform::CatalogList;
using platform::LogLevel;

struct CatalogCase {
  const char* name;
  Scripted<CatalogIdList> check;
  std::optional<Scripted<CatalogList>> update;  // none: no update may be started
  std::vector<platform::LogEntry> lines;
  bool fails = false;
};

class UpdateCatalogTest : public BootstrapTest {};

TEST_F(UpdateCatalogTest, ChecksThenUpdatesExactlyTheCatalogsFound) {
  const std::vector<std::string> three = {"catalog_b", "catalog_a", "catalog_c"};
  const std::vector<CatalogCase> cases = {
      {"absent id list",
       Scripted<CatalogIdList>::Now(std::nullopt),
       std::nullopt,
       {{LogLevel::Info, "Checking for catalog updates."}, {LogLevel::Info, "No catalogs to update."}}},
      {"empty id list",
       Scripted<CatalogIdList>::Now(std::vector<std::string>{}),
       std::nullopt,
       {{LogLevel::Info, "Checking for catalog updates."}, {LogLevel::Info, "No catalogs to update."}}},
      {"three catalogs updated",
       Scripted<CatalogIdList>::Now(three),
       Scripted<CatalogList>::Now(EmptyCatalogs(3)),
       {{LogLevel::Info, "Checking for catalog updates."},
        {LogLevel::Info, "Found 3 catalogs to update."},
        {LogLevel::Info, "Catalogs updated successfully."}}},
      {"one catalog is enough",
       Scripted<CatalogIdList>::Now(three),
       Scripted<CatalogList>::Now(EmptyCatalogs(1)),
       {{LogLevel::Info, "Checking for catalog updates."},
        {LogLevel::Info, "Found 3 catalogs to update."},
        {LogLevel::Info, "Catalogs updated successfully."}}},
      {"update yields an empty list",
       Scripted<CatalogIdList>::Now(three),
       Scripted<CatalogList>::Now(EmptyCatalogs(0)),
       {{LogLevel::Info, "Checking for catalog updates."},
        {LogLevel::Info, "Found 3 catalogs to update."},
        {LogLevel::Error, "Failed to update catalogs."}}},
      {"update yields no list at all",
       Scripted<CatalogIdList>::Now(three),
       Scripted<CatalogList>::Now(std::nullopt),
       {{LogLevel::Info, "Checking for catalog updates."}, {LogLevel::Info, "Found 3 catalogs to update."}},
       true},
      {"check fails",
       Scripted<CatalogIdList>::Fail(ContentFailure("check failed")),
       std::nullopt,
       {{LogLevel::Info, "Checking for catalog updates."}},
       true},
      {"update fails",
       Scripted<CatalogIdList>::Now(three),
       Scripted<CatalogList>::Fail(ContentFailure("update failed")),
       {{LogLevel::Info, "Checking for catalog updates."}, {LogLevel::Info, "Found 3 catalogs to update."}},
       true},
  };
  CreateMain(true, false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    logs().Clear();
    const std::size_t calls_before = content_->calls().size();
    content_->check_script.push_back(c.check);
    if (c.update) content_->update_script.push_back(*c.update);

    platform::Task<> task;
    ASSERT_NO_THROW(task = main_->UpdateCatalog());
    ASSERT_TRUE(task.done());
    EXPECT_EQ(task.failed(), c.fails) << platform::DescribeError(task.error());

    const auto entries = logs().entries();
    ASSERT_EQ(entries.size(), c.lines.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].level, c.lines[i].level) << i;
      EXPECT_EQ(entries[i].text, c.lines[i].text) << i;
    }

    const auto& calls = content_->calls();
    ASSERT_EQ(calls.size() - calls_before, c.update ? 2u : 1u);
    EXPECT_EQ(calls[calls_before].kind, "FindNewerCatalogs");
    if (c.update) {
      const auto& update = calls[calls_before + 1];
      EXPECT_EQ(update.kind, "ApplyCatalogs");
      EXPECT_EQ(update.keys, three);
    }
  }
}

TEST_F(UpdateCatalogTest, CheckFailingLaterSurfacesOnlyAtTheAwait) {
  CreateMain(true, false);
  logs().Clear();
  content_->check_script.push_back(Scripted<CatalogIdList>::Later());
  platform::Task<> task;
  ASSERT_NO_THROW(task = main_->UpdateCatalog());
  // The first line is written by the call itself, before the routine waits.
  EXPECT_EQ(Lines(LogLevel::Info), std::vector<std::string>{"Checking for catalog updates."});
  EXPECT_FALSE(task.done());

  content_->checks[0].Fail(ContentFailure("remote catalog unreachable"));
  ASSERT_TRUE(task.failed());
  EXPECT_THROW(task.Result(), platform::ContentError);
  EXPECT_EQ(content_->CallKinds(), std::vector<std::string>{"FindNewerCatalogs"});
  EXPECT_EQ(Lines(LogLevel::Info).size(), 1u);
}

TEST_F(UpdateCatalogTest, WithoutAContentSystemTheCallStillReturnsATask) {
  CreateMain(true, false);
  platform::Content::SetSystem(nullptr);
  platform::Task<> task;
  ASSERT_NO_THROW(task = main_->UpdateCatalog());
  ASSERT_TRUE(task.failed());
  EXPECT_THROW(task.Result(), platform::ContentError);
  platform::Content::SetSystem(content_);
}

TEST_F(UpdateCatalogTest, OverlappingCallsRunIndependently) {
  CreateMain(true, false);
  content_->check_script.push_back(Scripted<CatalogIdList>::Later());
  content_->check_script.push_back(Scripted<CatalogIdList>::Later());
  platform::Task<> first = main_->UpdateCatalog();
  platform::Task<> second = main_->UpdateCatalog();
  content_->checks[1].Succeed(std::vector<std::string>{"x"});
  EXPECT_TRUE(second.succeeded());
  EXPECT_FALSE(first.done());
  content_->checks[0].Succeed(std::nullopt);
  EXPECT_TRUE(first.succeeded());
  EXPECT_EQ(content_->CallKinds(),
            (std::vector<std::string>{"FindNewerCatalogs", "FindNewerCatalogs", "ApplyCatalogs"}));
}

}  // namespace
}  // namespace tovra_test
