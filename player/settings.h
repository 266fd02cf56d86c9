// The player's settings: read from <app-folder>/player.json, each overridable on the command
// line with --set key=value. A setting that is unknown or of the wrong type stops the player
// before anything runs, with an error naming the key and where it came from.
//
//   auto settings = player::LoadSettings("build/default/sample/app", {"realtime=false"});
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/core/object.h"

namespace player {

struct Settings {
  std::filesystem::path app_folder;
  // Relative to the app folder.
  std::string start_scene = "Scenes/Startup.json";
  // Frames per second; each frame advances the game by 1 / frame_rate seconds.
  double frame_rate = 30;
  // True: sleep between frames to keep the frame rate; false: run frames back to back.
  bool realtime = true;
  // Wall-clock time after which the player gives up; none: no limit.
  std::optional<double> time_limit_seconds;
  std::string platform_name = "Linux";
  // None: ask the operating system.
  std::optional<platform::NetworkReachability> reachability;
  double unreachable_for_seconds = 0;
  std::string opener = "xdg-open";
  // Relative to the app folder; none: log to stderr only.
  std::optional<std::string> log_file;
  int screen_width = 1280;
  int screen_height = 720;
  // The key of the active pipeline asset among the built-in resources; none: no render features.
  std::optional<std::string> pipeline;
  // Relative to the app folder; none: no pictures are saved.
  std::optional<std::string> snapshot_folder;
  // The names of the layers from 8 up.
  std::vector<std::string> layers;
  // An https:// address, or a folder relative to the app folder; none: the host's own address.
  std::optional<std::string> content_url;
  // A PEM file relative to the app folder; none: the system's authorities.
  std::optional<std::string> ca_bundle;
  // Relative to the app folder; none: a folder for this app in the user's cache folder.
  std::optional<std::string> cache_folder;

  static void Describe(platform::TypeBuilder<Settings>& type);
};

// Reads <app_folder>/player.json (all defaults when the file does not exist), then applies
// each "key=value" override in order. The value is JSON (`realtime=false`, `reachability=null`);
// text settings also take it as written, so `--set opener=/usr/bin/open` needs no quotes.
// Raises platform::DataError.
Settings LoadSettings(const std::filesystem::path& app_folder, const std::vector<std::string>& overrides);

}  // namespace player
