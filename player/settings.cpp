/*
 * Builds the settings in layers: the defaults in the struct, then player.json, then the overrides
 * in order. The file and the overrides both pass through Apply, so they share the keys and checks
 * that Describe lists. An override is made into a document with a single key, which leaves the
 * other settings as they were.
 */
#include "settings.h"

#include <nlohmann/json.hpp>

#include "platform/content/https_transport.h"
#include "platform/scene/layers.h"
#include "platform/storage/type_info.h"

namespace player {

namespace {

using platform::ArgumentError;
using platform::DataError;
using platform::Json;

// An absent value passes.
void NotEmpty(const std::optional<std::string>& text) {
  if (text && text->empty()) throw ArgumentError("expected a text that is not empty");
}

void Positive(const std::optional<double>& number) {
  if (number && *number <= 0) throw ArgumentError("expected a number greater than 0");
}

void NotNegative(double number) {
  if (number < 0) throw ArgumentError("expected a number of at least 0");
}

void UsableFrameRate(double rate) {
  if (rate < 1 || rate > 1000) throw ArgumentError("expected a number from 1 to 1000");
}

void HttpsOrFolder(const std::optional<std::string>& place) {
  NotEmpty(place);
  if (place && platform::IsUrl(*place) && !platform::IsHttps(*place))
    throw ArgumentError("expected an https:// address or a folder");
}

// The origin goes along with the document so that errors can name the file or the --set item.
void Apply(Settings& settings, const Json& document, const std::string& origin) {
  const platform::StoredFile file(origin);
  platform::ReadValue(platform::ValueReader(document, file), settings);
}

void ApplyOverride(Settings& settings, const std::string& item) {
  const std::string origin = "--set " + item;
  // Splits at the first '=', so the value may contain more of them; an empty key is refused.
  const auto equals = item.find('=');
  if (equals == std::string::npos || equals == 0) throw DataError(origin + ": expected key=value");
  const auto apply = [&](const Json& value) {
    Json document;
    document[item.substr(0, equals)] = value;
    Apply(settings, document, origin);
  };
  const std::string text = item.substr(equals + 1);
  platform::JsonDocument value;
  try {
    value = platform::ParseJson(text, origin);
  } catch (const DataError&) {
    // Not JSON, as in opener=/usr/bin/open, so the value is taken as written.
    return apply(text);
  }
  // For platformName=3 the number is refused and the text "3" is then accepted. For frameRate=0
  // both attempts fail and the error about the number is the one raised. A value that was already
  // a JSON string is not tried again: opener="" would otherwise pass the check for empty text with
  // its two quotes as the content.
  try {
    apply(*value);
  } catch (const DataError& as_json) {
    // A text setting may look like JSON, as in platformName=3; any other keeps its first error.
    if (value->is_string()) throw;
    try {
      apply(text);
    } catch (const DataError&) {
      throw as_json;
    }
  }
}

}  // namespace

// The optional last argument of a field is its check. The app folder is not listed, so neither
// player.json nor --set can change it.
void Settings::Describe(platform::TypeBuilder<Settings>& type) {
  type.Field("startScene", &Settings::start_scene, NotEmpty)
      .Field("frameRate", &Settings::frame_rate, UsableFrameRate)
      .Field("realtime", &Settings::realtime)
      .Field("timeLimitSeconds", &Settings::time_limit_seconds, Positive)
      .Field("platformName", &Settings::platform_name, NotEmpty)
      .Property(
          "reachability",
          [](const Settings& s) {
            // Stored by name; null stands for no override, in both directions.
            return s.reachability ? std::optional<std::string>(EnumName(*s.reachability)) : std::nullopt;
          },
          [](Settings& s, const std::optional<std::string>& name) {
            s.reachability = name ? std::optional(platform::ParseNetworkReachability(*name)) : std::nullopt;
          })
      .Field("unreachableForSeconds", &Settings::unreachable_for_seconds, NotNegative)
      .Field("opener", &Settings::opener, NotEmpty)
      .Field("logFile", &Settings::log_file, NotEmpty)
      .Field("screenWidth", &Settings::screen_width, Positive)
      .Field("screenHeight", &Settings::screen_height, Positive)
      .Field("pipeline", &Settings::pipeline, NotEmpty)
      .Field("snapshotFolder", &Settings::snapshot_folder, NotEmpty)
      .Field("layers", &Settings::layers, platform::Layers::CheckAppNames)
      .Field("contentUrl", &Settings::content_url, HttpsOrFolder)
      .Field("caBundle", &Settings::ca_bundle, NotEmpty)
      .Field("cacheFolder", &Settings::cache_folder, NotEmpty);
}

Settings LoadSettings(const std::filesystem::path& app_folder, const std::vector<std::string>& overrides) {
  // With an error code, a path that cannot be examined gives false instead of a filesystem
  // exception, and so ends in the DataError below.
  std::error_code error;
  if (!std::filesystem::is_directory(app_folder, error))
    throw DataError(app_folder.string() + ": the app folder does not exist or is not a folder");

  Settings settings;
  settings.app_folder = app_folder;
  const std::filesystem::path file = app_folder / "player.json";
  if (std::filesystem::exists(file, error)) Apply(settings, *platform::ReadJsonFile(file), file.string());
  // Later items win: realtime=false followed by realtime=true leaves it true.
  for (const std::string& item : overrides) ApplyOverride(settings, item);
  return settings;
}

}  // namespace player
