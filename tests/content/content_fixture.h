// Published content, a frame loop, and an app that can be launched against it again and again.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/assets/text_asset.h"
#include "platform/content/content_client.h"
#include "platform/content/content_folder.h"
#include "platform/core/file.h"
#include "support/error_text.h"
#include "support/finish.h"
#include "support/log_capture.h"
#include "support/published_content.h"

namespace tovra_test {

namespace fs = std::filesystem;
using platform::Content;
using platform::Digest;

inline void Overwrite(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

inline Digest CatalogOf(const fs::path& root) {
  return platform::ParseHashFile(platform::ReadFile(platform::HashFileAt(root)));
}

// Where below `root` the file with these bytes lies.
inline std::string FileWith(const std::string& root, const std::string& bytes) {
  return platform::FileAt(root, Digest::Of(bytes));
}

inline std::string SpriteOf(const std::string& image_key) {
  return R"({"type": "Sprite", "fields": {"image": ")" + image_key + R"("}})";
}

class ContentTest : public ::testing::Test {
 protected:
  ~ContentTest() override { Quit(); }

  // Ends the launch before, if any.
  void Launch(const platform::ContentSettings& settings) {
    Quit();
    Content::SetSystem(std::make_shared<platform::ContentClient>(loop_, settings));
  }
  void Quit() { Content::SetSystem(nullptr); }

  // Yields the number of catalogs applied.
  static platform::Task<std::size_t> Refresh() {
    const platform::CatalogIdList ids = co_await Content::System().FindNewerCatalogs();
    const platform::CatalogList applied = co_await Content::System().ApplyCatalogs(*ids);
    co_return applied->size();
  }

  static std::string Text(const std::string& key) { return Finish(Content::Load<platform::TextAsset>(key))->text(); }

  static std::string RefreshedText(const std::string& key) {
    Finish(Refresh());
    return Text(key);
  }

  // Publishes a catalog that build_content would not write.
  void PublishCatalog(const std::string& bytes) {
    platform::StoreFile(FileWith(content_.server(), bytes), bytes);
    platform::StoreHashFile(content_.server(), Digest::Of(bytes));
  }

  // Every file is what its name says, and the hash file, if there is one, names one of them.
  void ExpectWholeCache() const {
    std::error_code no_files;
    for (const auto& file : fs::directory_iterator(content_.cache() / "files", no_files))
      EXPECT_EQ(file.path().filename(), Digest::Of(platform::ReadFile(file)).text());
    if (!fs::exists(platform::HashFileAt(content_.cache()))) return;
    EXPECT_TRUE(fs::exists(platform::FileAt(content_.cache(), CatalogOf(content_.cache()))));
  }

  ScopedLogCapture log_;
  platform::FrameLoop loop_;
  PublishedContent content_;
};

}  // namespace tovra_test
