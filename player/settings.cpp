#include "settings.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include "platform/core/errors.h"
#include "platform/scene/serialize.h"  // platform::Json

namespace player {

namespace {

using platform::Json;

constexpr double kMaxFrameRate = 1000;

enum class Kind { Text, OptionalText, Bool, Number, Integer, Reachability };

struct Key {
  const char* name;
  Kind kind;
  // Checks the value and stores it; returns the reason when it does not fit.
  std::function<std::optional<std::string>(Settings&, const Json&)> apply;
};

// Every number setting is a finite duration or rate: positive, or zero where `zero_allowed`.
std::optional<std::string> ReadNumber(const Json& value, bool zero_allowed, double& out) {
  if (!value.is_number()) return "expected a number";
  const double number = value.get<double>();
  if (!std::isfinite(number) || number < 0 || (!zero_allowed && number == 0))
    return zero_allowed ? "expected a number of at least 0" : "expected a number greater than 0";
  out = number;
  return std::nullopt;
}

std::optional<std::string> ReadText(const Json& value, bool allow_empty, std::string& out) {
  if (!value.is_string()) return "expected a text";
  if (!allow_empty && value.get<std::string>().empty()) return "expected a text that is not empty";
  out = value.get<std::string>();
  return std::nullopt;
}

std::optional<std::string> ReadPixels(const Json& value, int& out) {
  if (!value.is_number_integer() || value.get<std::int64_t>() < 1 ||
      value.get<std::int64_t>() > std::numeric_limits<int>::max())
    return "expected a whole number of pixels greater than 0";
  out = static_cast<int>(value.get<std::int64_t>());
  return std::nullopt;
}

const std::vector<Key>& Keys() {
  static const std::vector<Key> keys = {
      {"startScene", Kind::Text,
       [](Settings& s, const Json& v) { return ReadText(v, false, s.start_scene); }},
      {"frameRate", Kind::Number,
       [](Settings& s, const Json& v) -> std::optional<std::string> {
         // Beyond this the frames of one time limit could take far longer than the limit itself.
         if (v.is_number() && v.get<double>() > kMaxFrameRate)
           return "expected a number greater than 0 and at most " + std::to_string(static_cast<int>(kMaxFrameRate));
         return ReadNumber(v, false, s.frame_rate);
       }},
      {"realtime", Kind::Bool,
       [](Settings& s, const Json& v) -> std::optional<std::string> {
         if (!v.is_boolean()) return "expected true or false";
         s.realtime = v.get<bool>();
         return std::nullopt;
       }},
      {"timeLimitSeconds", Kind::Number,
       [](Settings& s, const Json& v) { return ReadNumber(v, false, s.time_limit_seconds); }},
      {"platformName", Kind::Text,
       [](Settings& s, const Json& v) { return ReadText(v, false, s.platform_name); }},
      {"reachability", Kind::Reachability,
       [](Settings& s, const Json& v) -> std::optional<std::string> {
         if (v.is_null()) {
           s.reachability.reset();
           return std::nullopt;
         }
         constexpr const char* kExpected =
             "expected null or one of NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork";
         if (!v.is_string()) return kExpected;
         try {
           s.reachability = platform::ParseNetworkReachability(v.get<std::string>());
         } catch (const platform::ArgumentError&) {
           return kExpected;
         }
         return std::nullopt;
       }},
      {"unreachableForSeconds", Kind::Number,
       [](Settings& s, const Json& v) { return ReadNumber(v, true, s.unreachable_for_seconds); }},
      {"opener", Kind::Text, [](Settings& s, const Json& v) { return ReadText(v, false, s.opener); }},
      {"logFile", Kind::OptionalText,
       [](Settings& s, const Json& v) -> std::optional<std::string> {
         if (v.is_null()) {
           s.log_file.reset();
           return std::nullopt;
         }
         if (!v.is_string() || v.get<std::string>().empty()) return "expected a file path or null";
         s.log_file = v.get<std::string>();
         return std::nullopt;
       }},
      {"screenWidth", Kind::Integer, [](Settings& s, const Json& v) { return ReadPixels(v, s.screen_width); }},
      {"screenHeight", Kind::Integer, [](Settings& s, const Json& v) { return ReadPixels(v, s.screen_height); }},
  };
  return keys;
}

const Key* FindKey(std::string_view name) {
  for (const Key& key : Keys())
    if (name == key.name) return &key;
  return nullptr;
}

std::string KnownKeys() {
  std::string list;
  for (const Key& key : Keys()) list += (list.empty() ? "" : ", ") + std::string(key.name);
  return list;
}

void Apply(Settings& settings, std::string_view name, const Json& value, const std::string& origin) {
  const Key* key = FindKey(name);
  if (!key) throw SettingsError(origin + ": unknown setting '" + std::string(name) + "' (known: " + KnownKeys() + ")");
  // Work on a copy so that a rejected value leaves the settings as they were.
  Settings changed = settings;
  if (auto reason = key->apply(changed, value))
    throw SettingsError(origin + ": setting '" + std::string(name) + "': " + *reason + ", got " + value.dump());
  settings = std::move(changed);
}

// The value of one --set override as the key's kind expects it.
Json OverrideValue(const Key* key, const std::string& text) {
  const bool textual =
      key && (key->kind == Kind::Text || key->kind == Kind::OptionalText || key->kind == Kind::Reachability);
  Json parsed = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) return Json(text);
  if (textual && !parsed.is_string() && !parsed.is_null()) return Json(text);
  return parsed;
}

}  // namespace

Settings LoadSettings(const std::filesystem::path& app_folder, const std::vector<std::string>& overrides) {
  std::error_code error;
  if (!std::filesystem::is_directory(app_folder, error))
    throw SettingsError(app_folder.string() + ": the app folder does not exist or is not a folder");

  Settings settings;
  settings.app_folder = app_folder;

  const std::filesystem::path file = app_folder / "player.json";
  if (std::filesystem::exists(file, error)) {
    std::ifstream in(file);
    if (!in) throw SettingsError(file.string() + ": cannot be read");
    Json document;
    try {
      document = Json::parse(in);
    } catch (const Json::parse_error& parse) {
      throw SettingsError(file.string() + ": not valid JSON: " + parse.what());
    }
    if (!document.is_object()) throw SettingsError(file.string() + ": expected an object of settings");
    for (const auto& [name, value] : document.items()) Apply(settings, name, value, file.string());
  }

  for (const std::string& item : overrides) {
    const auto equals = item.find('=');
    if (equals == std::string::npos || equals == 0)
      throw SettingsError("--set " + item + ": expected key=value");
    const std::string name = item.substr(0, equals);
    Apply(settings, name, OverrideValue(FindKey(name), item.substr(equals + 1)), "--set " + item);
  }
  return settings;
}

}  // namespace player
