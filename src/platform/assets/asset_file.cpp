/*
 * Turns an asset and its sub-objects into the text of one file. Sub-objects are numbered before
 * anything is written, because a field may refer to an object that comes later in the list. The
 * namer then turns each reference into such a number or another asset's key.
 */
#include "platform/assets/asset_file.h"

#include <unordered_map>

#include "platform/storage/type_registry.h"

namespace platform {

namespace {

void WriteObject(const ValueWriter& out, const Asset& object, bool always_named) {
  const TypeRegistry& types = TypeRegistry::Global();
  const TypeInfo* type = types.TypeOf(object);
  // Writing an unregistered kind as its base would silently lose what it adds.
  if (!type || type->type != typeid(object) || !type->create)
    out.Fail("a " + types.NameOf(object) + " cannot be stored in an asset file");
  out.Member("type").SetText(type->name);
  // The asset's name is written even when empty, since a reader would otherwise take one from the
  // key.
  if (always_named || !object.name().empty()) out.Member("name").SetText(object.name());
  type->WriteFields(out.Member("fields"), object);
}

}  // namespace

std::string WriteAsset(const Asset& asset) {
  std::vector<const Asset*> sub_objects;
  std::unordered_map<const Object*, std::int64_t> ids{{&asset, kOwnAssetId}};
  // The size before insertion is the next id: for A, a destroyed B, C and A again, A gets 1 and C
  // gets 2, without gaps.
  for (const auto& object : asset.sub_objects())
    if (!object->destroyed() && ids.emplace(object.get(), ids.size()).second) sub_objects.push_back(object.get());

  const auto namer = [&](const Object& target) -> std::variant<std::int64_t, std::string> {
    if (const auto id = ids.find(&target); id != ids.end()) return id->second;
    const auto* other = dynamic_cast<const Asset*>(&target);
    if (!other || other->key().empty())
      throw ArgumentError("refers to '" + target.name() + "', which is neither in this file nor an asset with a key");
    // An asset that belongs to no library may refer to any asset with a key.
    if (asset.library_ && asset.library_ != other->library_)
      throw ArgumentError("refers to '" + other->key() + "', which is not stored where this asset is");
    return other->key();
  };

  return ValueWriter::WriteDocument("The asset '" + asset.name() + "'", namer, [&](const ValueWriter& root) {
    WriteObject(root, asset, true);
    if (sub_objects.empty()) return;
    const ValueWriter list = root.Member("objects");
    for (const Asset* object : sub_objects) {
      const ValueWriter entry = list.Append();
      // AssetLoad allows no "objects" member inside a sub-object's entry, so nested ones could not
      // be read back.
      if (!object->sub_objects().empty()) entry.Fail("a sub-object cannot have sub-objects of its own");
      entry.Member("id").SetInteger(ids.at(object));
      WriteObject(entry, *object, false);
    }
  });
}

}  // namespace platform
