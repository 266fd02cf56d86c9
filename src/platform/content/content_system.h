// The content system interface: remote catalogs and the assets they locate. Operations
// return AsyncOperation handles that complete on the main thread; the host never releases
// them unless it says so. Content::SetSystem installs the implementation (tests: a double).
//
//   auto ids = co_await platform::Content::System().CheckForCatalogUpdates(false);
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/loop/operation.h"

namespace platform {

struct TypeInfo;

// Where one asset lives, as a catalog records it.
struct ResourceLocation {
  std::string primary_key;
  std::string internal_id;
  std::string type;  // registered type name of the asset
  std::vector<std::string> labels;
};

// One loaded catalog.
struct ResourceLocator {
  std::string id;
};

// How the locations of several keys or labels are combined.
enum class MergeMode { None, UseFirst, Union, Intersection };

std::string_view EnumName(MergeMode mode);

using LocationList = std::vector<std::shared_ptr<const ResourceLocation>>;
using CatalogIdList = std::optional<std::vector<std::string>>;
using LocatorList = std::optional<std::vector<std::shared_ptr<const ResourceLocator>>>;
using AssetList = std::vector<std::shared_ptr<Asset>>;

class ContentSystem {
 public:
  virtual ~ContentSystem() = default;

  // The identifiers of catalogs with a newer remote version (absent, empty or some).
  virtual AsyncOperation<CatalogIdList> CheckForCatalogUpdates(bool auto_release_handle) = 0;
  // Loads the named catalogs; yields the locators of the updated catalogs.
  virtual AsyncOperation<LocatorList> UpdateCatalogs(const std::vector<std::string>& catalogs, bool auto_release_handle,
                                                     bool auto_clean_bundle_cache) = 0;
  // Locations of the assets that carry the keys (labels), combined by `mode`; `type`, when
  // given, keeps only assets of that type.
  virtual AsyncOperation<LocationList> LoadResourceLocations(const std::vector<std::string>& keys, MergeMode mode,
                                                             const TypeInfo* type) = 0;
  // Every asset at the locations, as `type`, in the given order; `each`, when given, sees
  // each asset as it arrives. An asset that fails its integrity check fails the operation.
  virtual AsyncOperation<AssetList> LoadAssets(const LocationList& locations, const TypeInfo& type,
                                               std::function<void(const std::shared_ptr<Asset>&)> each) = 0;
  // One asset by key, as `type`; null result when the key locates nothing of that type.
  virtual AsyncOperation<std::shared_ptr<Asset>> LoadAsset(const std::string& key, const TypeInfo& type) = 0;
};

class Content {
 public:
  // The installed content system; raises ContentError when none is installed.
  static ContentSystem& System();
  static void SetSystem(std::shared_ptr<ContentSystem> system);
};

}  // namespace platform
