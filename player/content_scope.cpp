/*
 * Turns the player's settings into a content client and installs it as the engine's content system
 * until the scope ends. An address from the settings goes into Brenn::cdn_url first and the client
 * reads it back from there, so without that setting the value already there is used. Relative
 * paths are resolved against the app folder.
 */
#include "content_scope.h"

#include <cstdlib>

#include "bootstrap/brenn.h"
#include "platform/content/content_client.h"

namespace player {

namespace {

namespace fs = std::filesystem;

// An absolute path replaces the app folder, and the end of the path need not exist yet.
fs::path InApp(const Settings& settings, const fs::path& path) {
  return fs::weakly_canonical(fs::absolute(settings.app_folder / path));
}

std::string ContentUrl(const Settings& settings) {
  const std::string& place = *settings.content_url;
  const std::string url = platform::IsHttps(place) ? place : InApp(settings, place).string();
  return url.substr(0, url.find_last_not_of('/') + 1);
}

fs::path CacheFolder(const Settings& settings) {
  if (settings.cache_folder) return InApp(settings, *settings.cache_folder);
  // One per app folder, so that no app meets another's catalog.
  const fs::path own = fs::path("tovra") / platform::Digest::Of(InApp(settings, ".").string()).text().substr(0, 16);
  // An empty variable counts as unset, or the cache would land in a relative path.
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache) return cache / own;
  if (const char* home = std::getenv("HOME"); home && *home) return home / (".cache" / own);
  return InApp(settings, "Cache");
}

}  // namespace

ContentScope::ContentScope(platform::FrameLoop& loop, const Settings& settings) {
  if (settings.content_url) Brenn::cdn_url = ContentUrl(settings);
  platform::ContentSettings content{.content_url = Brenn::cdn_url,
                                    .built_in_catalog = settings.app_folder / "catalog.json",
                                    .cache_folder = CacheFolder(settings)};
  if (settings.ca_bundle) content.https.ca_bundle = InApp(settings, *settings.ca_bundle);
  platform::Content::SetSystem(std::make_shared<platform::ContentClient>(loop, std::move(content)));
}

ContentScope::~ContentScope() { platform::Content::SetSystem(nullptr); }

}  // namespace player
