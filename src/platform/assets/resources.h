// Built-in resources: the assets shipped inside the app folder, loaded by key at once and owned by
// the engine from then on. The key "Speakers/Ann" stands for <app>/Resources/Speakers/Ann.json (a
// data asset) or else Ann.bytes or Ann.txt (a text asset). Main thread only.
//
//   platform::Resources::SetAppFolder("sample/app");
//   auto local = platform::Resources::Load<Tovra::Data::VersionData>("VersionData");
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/assets/asset.h"

namespace platform {

class Resources {
 public:
  // Destroys the assets loaded so far: their keys belong to the folder before.
  static void SetAppFolder(std::filesystem::path folder);

  // Null when there is no such resource. Raises DataError naming a file that is malformed, and
  // ArgumentError for a key that is not a plain path below the Resources folder.
  static std::shared_ptr<Asset> Load(const std::string& key);

  // Also null when the resource is of another type.
  template <class T>
  static std::shared_ptr<T> Load(const std::string& key) {
    return std::dynamic_pointer_cast<T>(Load(key));
  }
};

}  // namespace platform
