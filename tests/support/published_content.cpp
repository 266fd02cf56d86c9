#include "support/published_content.h"

#include <stdexcept>

#include "bootstrap/brenn.h"

namespace tovra_test {

namespace fs = std::filesystem;

PublishedContent::PublishedContent() {
  fs::create_directory(assets());
  fs::copy(fs::path(TOVRA_SAMPLE_DIR) / "app", app(), fs::copy_options::recursive);
  folder_.Write(app() / "catalog.json", R"({"entries": []})");
}

void PublishedContent::Add(const fs::path& file, std::string_view bytes, const std::vector<std::string>& labels) {
  folder_.Write(assets() / file, bytes);
  if (labels.empty()) return;
  std::string list;
  for (const std::string& label : labels) list += (list.empty() ? "\"" : ", \"") + label + "\"";
  if (!manifest_entries_.empty()) manifest_entries_ += ", ";
  manifest_entries_ += R"({"key": ")" + fs::path(file).replace_extension().string() + R"(", "labels": [)" + list + "]}";
}

ProcessRun PublishedContent::TryPublish(std::vector<std::string> options) const {
  const fs::path manifest = folder_.Write("manifest.json", R"({"assets": [)" + manifest_entries_ + "]}");
  options.insert(options.begin(), {assets(), manifest, server(), "--layers-from", app() / "player.json"});
  return RunBuildContent(options);
}

void PublishedContent::Publish(std::vector<std::string> options) const {
  const ProcessRun run = TryPublish(std::move(options));
  if (run.exit_code != 0) throw std::runtime_error("build_content failed: " + Describe(run));
}

platform::ContentSettings PublishedContent::Settings(const std::string& url, const fs::path& ca_bundle) const {
  Brenn::cdn_url = url;
  platform::ContentSettings settings{url, app() / "catalog.json", cache()};
  if (!ca_bundle.empty()) settings.https.ca_bundle = ca_bundle;
  return settings;
}

}  // namespace tovra_test
