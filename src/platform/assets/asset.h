// The base of data assets. A loaded asset is owned by the AssetLibrary that loaded it, and owns
// its sub-objects (a graph's nodes, a pipeline's features), which are stored in its file.
// Everything else refers to either through Ref<T>, so circles of references keep nothing alive.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace platform {

class AssetLibrary;
class StoredFile;

class Asset : public Object {
 public:
  using Family = Asset;
  using Object::Object;

  // The key under which a library holds the asset; empty for a sub-object and for an asset that
  // was made in code and added to no library.
  const std::string& key() const noexcept { return key_; }

  // In stored order. One that has been destroyed stays allocated until it is removed, and is not
  // written to the file.
  const std::vector<std::shared_ptr<Asset>>& sub_objects() const noexcept { return sub_objects_; }
  void AddSubObject(std::shared_ptr<Asset> object) { sub_objects_.push_back(std::move(object)); }
  // Gives up the ownership of every sub-object that has been destroyed.
  void RemoveDestroyedSubObjects();

  static void Describe(TypeBuilder<Asset>& type);

 protected:
  // Loading runs two hooks, each first on a file's sub-objects in order and then on its asset.
  //
  // OnFieldsRead: the fields of every object of the load, in all its files, have been read. Check
  // them against each other and derive what is not stored; `file.Fail` ends the whole load. The
  // load may still fail after it, so it changes nothing outside the load's own objects.
  virtual void OnFieldsRead(const StoredFile& /*file*/) {}
  // OnEnable: the load has succeeded. An error is logged as an unhandled exception.
  virtual void OnEnable() {}

  // Destroys the sub-objects; an override calls this too.
  void OnDestroyed() override;

 private:
  friend class AssetLibrary;
  friend class AssetLoad;
  friend std::string WriteAsset(const Asset& asset);

  std::string key_;
  // Only compared: a key means something only in the library that it belongs to.
  const AssetLibrary* library_ = nullptr;
  std::vector<std::shared_ptr<Asset>> sub_objects_;
};

}  // namespace platform
