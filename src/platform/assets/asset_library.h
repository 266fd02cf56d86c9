// The owner of the assets loaded from one place (the built-in resources, or the catalog): one
// object per key, until that object is destroyed. Main thread only.
//
//   platform::AssetLibrary library;
//   auto graph = library.Load("Dialogues/Greeting", [](const std::string& key) { return FileOf(key); });
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/assets/asset_file.h"

namespace platform {

class AssetLibrary {
 public:
  // What is stored under a key; none when there is nothing.
  using Source = std::function<std::optional<AssetFile>(const std::string& key)>;
  // Told of each reference by key that a load meets.
  using ReferenceObserver = std::function<void(const std::string& from, const std::string& to)>;

  AssetLibrary() = default;
  AssetLibrary(const AssetLibrary&) = delete;
  AssetLibrary& operator=(const AssetLibrary&) = delete;

  // The loaded asset of that key; null when there is none or it has been destroyed.
  std::shared_ptr<Asset> Find(const std::string& key) const;

  // The asset of that key, read from `source` together with all that it refers to unless it is
  // loaded already; null when the source has no such key. Raises DataError naming the file and the
  // field, and then none of the load's objects stays behind.
  std::shared_ptr<Asset> Load(const std::string& key, const Source& source, const ReferenceObserver& observer = {});

  // Takes an asset made in code, so that files can refer to it. Raises ArgumentError when the key
  // is empty or in use, or when the asset has one already.
  void Add(const std::string& key, std::shared_ptr<Asset> asset);

  // Frees the key for a newer asset. The one that had it, if any, lives on until Clear.
  void Retire(const std::string& key);

  // Destroys every asset.
  void Clear();

 private:
  std::map<std::string, std::shared_ptr<Asset>> assets_;
  std::vector<std::shared_ptr<Asset>> retired_;
};

}  // namespace platform
