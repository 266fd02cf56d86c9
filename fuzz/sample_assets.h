// A library in which one key holds the fuzzer's bytes and the others are the sample's assets, so
// that a mutated sample file still finds what it refers to.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/assets/asset_library.h"

namespace tovra_fuzz {

// Keeps the parsed input and the library that caches it together, so each instance starts with an
// empty library while the sample files are shared by all.
class SampleAssets {
 public:
  // Runs before the members are destroyed, so input_ still exists while the library is cleared.
  ~SampleAssets() { library_.Clear(); }

  std::shared_ptr<platform::Asset> Load(const std::string& key) {
    return library_.Load(key, [this](const std::string& wanted) -> std::optional<platform::AssetFile> {
      // The input is asked for first and so wins over a sample with the same key; until LoadInput
      // has set it, the key falls through to the samples.
      if (wanted == kInputKey && input_) return platform::AssetFile{wanted, input_};
      const auto file = Files().find(wanted);
      return file == Files().end() ? std::nullopt : std::optional(file->second);
    });
  }

  std::shared_ptr<platform::Asset> LoadInput(std::string_view text) {
    input_ = platform::ParseJson(text, kInputKey);
    return Load(kInputKey);
  }

 private:
  static constexpr const char* kInputKey = "Input";

  static const std::map<std::string, platform::AssetFile>& Files() {
    // The folders are walked once per process, on first use, since rereading them for every input
    // would be slow.
    static const auto files = [] {
      std::map<std::string, platform::AssetFile> found;
      for (const char* folder : {TOVRA_SAMPLE_DIR "/content", TOVRA_SAMPLE_DIR "/app/Resources"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
          if (!entry.is_regular_file()) continue;
          const std::filesystem::path& path = entry.path();
          // The key is the path below its folder without extension: content/ui/logo.png becomes
          // "ui/logo". A file in the second folder replaces one with an equal key in the first.
          found[path.lexically_relative(folder).replace_extension()] = {
              path, path.extension() == ".json" ? platform::ReadJsonFile(path) : nullptr};
        }
      return found;
    }();
    return files;
  }

  platform::JsonDocument input_;
  platform::AssetLibrary library_;
};

}  // namespace tovra_fuzz
