// Asset files given as texts, for tests that need no folder. Owns what it loads.
//
//   tovra_test::AssetTexts assets;
//   auto ann = assets.Load<Character>("Ann", R"({"type": "Chatterloom.Character"})");
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/assets/asset_library.h"

namespace tovra_test {

struct AssetTexts {
  // By key; messages call each file "<key>.json".
  std::map<std::string, std::string> files;
  platform::AssetLibrary library;

  template <class T = platform::Asset>
  std::shared_ptr<T> Load(const std::string& key) {
    return std::dynamic_pointer_cast<T>(
        library.Load(key, [this](const std::string& wanted) -> std::optional<platform::AssetFile> {
          const auto file = files.find(wanted);
          if (file == files.end()) return std::nullopt;
          return platform::AssetFile{wanted + ".json", platform::ParseJson(file->second, wanted + ".json")};
        }));
  }

  template <class T = platform::Asset>
  std::shared_ptr<T> Load(const std::string& key, std::string text) {
    files[key] = std::move(text);
    return Load<T>(key);
  }
};

}  // namespace tovra_test
