// Content as an author publishes it, through build_content, in a temporary folder.
//
//   tovra_test::PublishedContent content;
//   content.Add("Notes/Hello.txt", "hello", {"Greetings"});   // the key "Notes/Hello"
//   content.Publish();
//   platform::ContentClient client(loop, content.Settings());
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/content_settings.h"
#include "support/https_server.h"
#include "support/process.h"
#include "support/temp_folder.h"

namespace tovra_test {

inline ProcessRun RunBuildContent(const std::vector<std::string>& args) {
  return RunProcess(TOVRA_BUILD_CONTENT_PATH, args);
}

class PublishedContent {
 public:
  // The app folder starts as a copy of the sample's, with a built-in catalog that is empty.
  PublishedContent();

  // Writes or replaces an asset's file. Those given labels come first in the catalog, in this order.
  void Add(const std::filesystem::path& file, std::string_view bytes, const std::vector<std::string>& labels = {});

  // Runs build_content into server(), with further options if any.
  ProcessRun TryPublish(std::vector<std::string> options = {}) const;
  // The same; raises when it fails.
  void Publish(std::vector<std::string> options = {}) const;
  // Also makes the catalog the app's built-in one.
  void PublishAsBuiltIn() const { Publish({"--built-in-catalog", app() / "catalog.json"}); }

  std::filesystem::path assets() const { return folder_.path() / "assets"; }
  std::filesystem::path server() const { return folder_.path() / "server"; }
  std::filesystem::path app() const { return folder_.path() / "app"; }
  std::filesystem::path cache() const { return folder_.path() / "cache"; }

  // For a client of the folder server(), or of a web server. Points Brenn::cdn_url there too.
  platform::ContentSettings Settings() const { return Settings(server(), {}); }
  platform::ContentSettings Settings(const HttpsServer& https) const {
    return Settings(https.url(), https.ca_bundle());
  }
  platform::ContentSettings Settings(const std::string& url, const std::filesystem::path& ca_bundle) const;

 private:
  TempFolder folder_;
  std::string manifest_entries_;
};

}  // namespace tovra_test
