// A scene stored as a data asset, so that remote content can deliver it like any other. Loading the
// asset checks the scene and loads the assets that it refers to; World::LoadScene then makes its
// objects, as often as it is asked to.
//
//   { "type": "Scene", "fields": { "objects": [ ...as in a scene file... ] } }
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/json.h"

namespace platform {

class SceneAsset final : public Asset {
 public:
  // Raises DataError when an asset that the scene refers to has been destroyed since.
  std::vector<std::shared_ptr<SceneObject>> MakeObjects() const;

  static void Describe(TypeBuilder<SceneAsset>& type);

 private:
  // Null for a scene without objects.
  JsonDocument objects_;
  std::map<std::string, Ref<Object>> assets_;
};

}  // namespace platform
