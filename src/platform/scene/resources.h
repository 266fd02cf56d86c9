// Built-in resources: assets shipped inside the app folder, loaded by path at once.
// A path "VersionData" maps to <app>/Resources/VersionData.json (a data asset) or, for text
// assets, to <app>/Resources/VersionData.bytes or .txt (raw bytes, named by the file stem).
// Paths are relative to the Resources folder; one that is absolute or climbs out of it with
// ".." raises ArgumentError.
//
//   platform::Resources::SetAppFolder("sample");
//   auto local = platform::Resources::Load<Tovra::Data::VersionData>("VersionData");
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/scene/asset.h"
#include "platform/scene/type_registry.h"

namespace platform {

class Resources {
 public:
  static void SetAppFolder(std::filesystem::path folder);
  static const std::filesystem::path& app_folder();

  // The resource at `path` when it exists and is of `type`; null otherwise. A file that
  // exists but is malformed raises DataError naming it.
  static std::shared_ptr<Asset> Load(std::string_view path, const TypeInfo& type);

  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return std::dynamic_pointer_cast<T>(Load(path, TypeRegistry::Global().Get<T>()));
  }
};

}  // namespace platform
