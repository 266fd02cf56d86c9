// Asset files: one data asset with its sub-objects, as JSON that a person can edit.
//
//   { "type": "Chatterloom.ChatterloomGraph", "name": "Greeting",
//     "fields": { "nodes": [1, 2], "root": 1 },
//     "objects": [ { "id": 1, "type": "Chatterloom.ChatterloomNode", "name": "Hello", "fields": { ... } }, ... ] }
//
// Only "type", and a sub-object's "id", must be given; the asset's name defaults to the last step
// of its key. A reference is a sub-object's id, 0 for the file's own asset, another asset's key,
// or null. Files are read through an AssetLibrary.
#pragma once

#include <memory>
#include <string>

#include "platform/assets/asset.h"
#include "platform/storage/json.h"

namespace platform {

inline constexpr int kOwnAssetId = 0;

// What is stored under one key.
struct AssetFile {
  // Names the file in messages.
  std::string origin;
  // A data asset's document; null for a text asset, whose content is `bytes`.
  JsonDocument document = nullptr;
  std::string bytes = {};
};

// The text of the asset's file; sub-objects are numbered from 1 in their order. Raises DataError,
// naming the field, for a reference that the file could not bring back: to a destroyed object, to
// an asset without a key or of another library, or to another asset's sub-object.
std::string WriteAsset(const Asset& asset);

}  // namespace platform
