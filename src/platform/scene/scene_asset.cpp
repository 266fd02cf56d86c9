/*
 * Stores a scene's object list as JSON with the assets its keys name. Loading fills both through
 * one trial read, and MakeObjects then builds new objects from them on each call without looking
 * the keys up again.
 */
#include "platform/scene/scene_asset.h"

#include "platform/scene/scene_file.h"
#include "platform/storage/type_registry.h"

TOVRA_REGISTER_TYPE(platform::SceneAsset, "Scene");

namespace platform {

std::vector<std::shared_ptr<SceneObject>> SceneAsset::MakeObjects() const {
  if (!objects_) return {};
  const StoredFile file("The scene '" + name() + "'");
  // at() relies on the trial read of the same list having recorded each key.
  return ReadSceneObjects(ValueReader(*objects_, file),
                          [this](const std::string& key) { return Shared(*assets_.at(key)); });
}

void SceneAsset::Describe(TypeBuilder<SceneAsset>& type) {
  type.Custom(
      "objects",
      [](const ValueReader& in, SceneAsset& scene) {
        // A trial run, whose objects are dropped: only reading the fields tells which texts are keys.
        ReadSceneObjects(in, [&](const std::string& key) {
          auto asset = in.file().FindKey(key);
          scene.assets_[key] = asset;
          return asset;
        });
        // Reached only when the trial read did not throw, so a refused list is not kept.
        scene.objects_ = CopyJson(in.json());
      },
      [](const ValueWriter& out, const SceneAsset& scene) {
        scene.objects_ ? out.SetJson(*scene.objects_) : out.SetArray();
      });
}

}  // namespace platform
