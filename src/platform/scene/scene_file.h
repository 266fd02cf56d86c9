// Scene files: one JSON object with a list of scene objects.
//
//   { "objects": [
//       { "id": 1, "name": "Main", "active": true, "layer": "Default", "parent": null,
//         "position": [0,0,0], "rotation": [1,0,0,0], "scale": [1,1,1],
//         "components": [ { "id": 2, "type": "Main", "enabled": true, "fields": { "loadingUI": 3 } } ] },
//       { "id": 3, "name": "Loading", "active": false, "parent": 1 } ] }
//
// - Only a component's "type" must be given; the other keys default to the values shown first.
// - Ids are whole numbers, unique across the file's objects and components.
// - "layer" is a layer's name or its index; "rotation" is [w, x, y, z].
// - "parent" is another object's id, before or after it; children keep their file order.
// - A reference in "fields" is the id of a component, the id of an object (for the object or its
//   transform), an asset's key, or null.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/scene/scene_object.h"
#include "platform/storage/value.h"

namespace platform {

// The objects of a scene's list, in its order, outside any world, so that no hook has run.
// Raises DataError naming the file and the field.
std::vector<std::shared_ptr<SceneObject>> ReadSceneObjects(const ValueReader& list, StoredFile::KeyLookup find_key);

// The same for a whole file, whose keys name built-in resources.
std::vector<std::shared_ptr<SceneObject>> ReadSceneFile(const std::filesystem::path& path);

}  // namespace platform
