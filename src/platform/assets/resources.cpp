#include "platform/assets/resources.h"

#include "platform/assets/asset_library.h"
#include "platform/core/errors.h"
#include "platform/core/file.h"

namespace platform {

namespace {

struct ResourceState {
  std::filesystem::path app_folder;
  AssetLibrary library;
};

ResourceState& State() {
  static ResourceState state;
  return state;
}

// Keys come from files too. Besides staying inside the folder, a file must have one spelling only,
// or it would be loaded as several objects.
void CheckKey(const std::string& key) {
  const std::string steps = "/" + key + "/";
  for (const std::string_view bad : {std::string_view("//"), {"/./"}, {"/../"}, {"\0", 1}})
    if (steps.find(bad) != std::string::npos)
      throw ArgumentError("The resource key '" + key + "' is not a plain path below the Resources folder.");
}

std::optional<AssetFile> FindFile(const std::string& key) {
  CheckKey(key);
  for (const std::string extension : {".json", ".bytes", ".txt"}) {
    const std::filesystem::path file = State().app_folder / "Resources" / (key + extension);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) continue;
    if (extension == ".json") return AssetFile{file.string(), ReadJsonFile(file)};
    return AssetFile{file.string(), nullptr, ReadFile(file)};
  }
  return std::nullopt;
}

}  // namespace

void Resources::SetAppFolder(std::filesystem::path folder) {
  State().library.Clear();
  State().app_folder = std::move(folder);
}

std::shared_ptr<Asset> Resources::Load(const std::string& key) { return State().library.Load(key, FindFile); }

}  // namespace platform
