// The content system: the catalogs of the remote content and the assets that they list. Call it on
// the main thread; every operation completes there, and delivers its failure at the await. Nothing
// that it has loaded is ever released.
//
//   auto greeting = co_await platform::Content::Load<ChatterloomGraph>("Dialogue/Greeting");
//
// ContentClient is the real implementation; tests install a double.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/loop/task.h"

namespace platform {

class Catalog;

// An asset's place in the catalog. It stays valid across updates that keep the key.
struct AssetLocation {
  std::string key;
};

using CatalogIdList = std::optional<std::vector<std::string>>;
using CatalogList = std::optional<std::vector<std::shared_ptr<const Catalog>>>;
using LocationList = std::vector<AssetLocation>;
using AssetList = std::vector<std::shared_ptr<Asset>>;

class ContentSystem {
 public:
  virtual ~ContentSystem() = default;

  // The identifiers of the published catalogs that are not in use yet.
  virtual Task<CatalogIdList> FindNewerCatalogs() = 0;
  // Puts those catalogs into use, for every later load, and yields them.
  virtual Task<CatalogList> ApplyCatalogs(std::vector<std::string> ids) = 0;
  // The assets that carry every one of the labels, in catalog order.
  virtual Task<LocationList> FindLocations(std::vector<std::string> labels) = 0;
  // The assets in the order given, each with all that it refers to. One that is missing, or that
  // fails its integrity check, fails the operation.
  virtual Task<AssetList> LoadAll(LocationList locations) = 0;
  // The same for one asset.
  virtual Task<std::shared_ptr<Asset>> LoadByKey(std::string key) = 0;
};

class Content {
 public:
  // The installed content system; raises ContentError when none is installed.
  static ContentSystem& System();
  static void SetSystem(std::shared_ptr<ContentSystem> system);

  // The system's loads with a type: an asset of another type fails them with InvalidCastError.
  template <class T>
  static Task<std::shared_ptr<T>> Load(std::string key) {
    const std::shared_ptr<Asset> asset = co_await System().LoadByKey(key);
    co_return As<T>(asset, key);
  }

  template <class T>
  static Task<std::vector<std::shared_ptr<T>>> LoadAll(LocationList locations) {
    const AssetList assets = co_await System().LoadAll(std::move(locations));
    std::vector<std::shared_ptr<T>> typed;
    for (const auto& asset : assets) typed.push_back(asset ? As<T>(asset, asset->key()) : nullptr);
    co_return typed;
  }

 private:
  template <class T>
  static std::shared_ptr<T> As(const std::shared_ptr<Asset>& asset, const std::string& key) {
    if (asset && !IsA<T>(*asset)) RaiseWrongType(*asset, key, typeid(T));
    return std::static_pointer_cast<T>(asset);
  }
  [[noreturn]] static void RaiseWrongType(const Asset& asset, const std::string& key, const std::type_info& wanted);
};

}  // namespace platform
