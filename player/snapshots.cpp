#include "snapshots.h"

#include <cctype>
#include <iostream>
#include <map>

#include "platform/core/log.h"
#include "platform/pipeline/pipeline.h"
#include "player.h"
#include "render/ui_blur_mask.h"

namespace player {

namespace {

namespace fs = std::filesystem;

// By file name.
using Pictures = std::map<std::string, std::shared_ptr<platform::Texture>>;

// Names come with downloaded scenes, so one must neither lead out of the folder nor be too long.
std::string PlainName(const std::string& name) {
  constexpr std::size_t kLongEnough = 100;
  constexpr std::size_t kLongestCharacter = 4;
  std::string plain;
  for (const unsigned char byte : name.substr(0, kLongEnough + kLongestCharacter)) {
    const bool continues_character = (byte & 0xC0) == 0x80;
    if (plain.size() >= kLongEnough && !continues_character) break;
    const bool harmless = byte >= 0x80 || std::isalnum(byte) || byte == '-' || byte == ' ';
    plain += harmless ? static_cast<char>(byte) : '_';
  }
  return plain;
}

Pictures FindPictures(platform::World& world) {
  Pictures pictures;
  if (const auto& screen = world.System<platform::Pipeline>().screen()) pictures["camera.png"] = screen;
  for (const auto& mask : world.FindComponents<Tovra::UI::UIBlurMask>(platform::InactiveObjects::Include)) {
    const auto shown = mask->BlurMask()->texture();
    if (!shown || shown != mask->RenderTexture()) continue;
    const std::string stem = "mask-" + PlainName(mask->scene_object().name());
    std::string file = stem + ".png";
    for (int number = 2; pictures.contains(file); ++number) file = stem + "-" + std::to_string(number) + ".png";
    pictures[file] = mask->RenderTexture();
  }
  return pictures;
}

void Save(const Pictures& pictures, const fs::path& folder) {
  if (pictures.empty()) {
    std::cout << "No camera has drawn, so no pictures were saved." << std::endl;
    return;
  }
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) throw platform::DataError(folder.string() + ": the folder cannot be made: " + error.message());
  for (const auto& [file, texture] : pictures) platform::WritePng(texture->Read(), folder / file);
  std::cout << "The pictures are in " << fs::canonical(folder).string() << std::endl;
}

}  // namespace

int SaveSnapshots(const Settings& settings, platform::World& world, int exit_code) {
  if (!settings.snapshot_folder) return exit_code;
  try {
    Save(FindPictures(world), settings.app_folder / *settings.snapshot_folder);
    return exit_code;
  } catch (const platform::Error& error) {
    platform::Log::Error(std::string("snapshotFolder: ") + error.what());
    return exit_code == 0 ? kExitBadInput : exit_code;
  }
}

}  // namespace player
