// A catalog: the list of every asset of one release of the content, with where to fetch it and
// how to check it. It never changes once read, so any thread may use it.
//
//   { "entries": [
//       { "key": "Speakers/Ann", "labels": ["Intro"], "kind": "data",
//         "loadPath": "{Brenn.cdn_url}/files/9f86...", "size": 120, "sha256": "9f86...",
//         "refersTo": ["Portraits/Ann"] }, ... ] }
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/content/digest.h"

namespace platform {

inline constexpr std::size_t kMaxCatalogSize = std::size_t{16} << 20;
// An asset is held in memory whole.
inline constexpr std::size_t kMaxAssetSize = std::size_t{1} << 30;

enum class AssetKind {
  Data,   // an asset file
  Bytes,  // the content of a text asset
};

struct CatalogEntry {
  std::string key;
  std::vector<std::string> labels;
  AssetKind kind;
  std::string load_path;
  std::size_t size;
  Digest digest;
  std::vector<std::string> refers_to;
};

class Catalog {
 public:
  // Raises DataError naming `origin` and the field. In a catalog that passes, keys are unique and
  // every key that an entry refers to has an entry.
  static Catalog Parse(std::string_view bytes, const std::string& origin);
  // The bytes of the catalog with these entries.
  static std::string Write(const std::vector<CatalogEntry>& entries);

  // Of the catalog's bytes; it also serves as its identifier.
  const Digest& digest() const noexcept { return digest_; }
  const std::vector<CatalogEntry>& entries() const noexcept { return entries_; }
  // Null when there is no such key.
  const CatalogEntry* Find(const std::string& key) const;

  // The keys whose assets `newer` changes or drops, and those that refer to one of them, however
  // indirectly.
  std::vector<std::string> KeysOutdatedBy(const Catalog& newer) const;

 private:
  explicit Catalog(Digest digest) : digest_(std::move(digest)) {}

  Digest digest_;
  std::vector<CatalogEntry> entries_;
  std::unordered_map<std::string, std::size_t> index_of_key_;
};

}  // namespace platform
