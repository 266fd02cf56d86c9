/*
 * Registers the abstract base of assets and ends the ownership of sub-objects, either one by one
 * or with their asset.
 */
#include "platform/assets/asset.h"

#include <utility>

#include "platform/storage/type_registry.h"

TOVRA_REGISTER_TYPE(platform::Asset, "Asset");

namespace platform {

void Asset::Describe(TypeBuilder<Asset>& type) { type.Abstract(); }

void Asset::RemoveDestroyedSubObjects() {
  std::erase_if(sub_objects_, [](const auto& object) { return object->destroyed(); });
}

void Asset::OnDestroyed() {
  // Emptied first, so that nothing run by Destroy can change the list being walked.
  const auto objects = std::exchange(sub_objects_, {});
  for (const auto& object : objects) object->Destroy();
}

}  // namespace platform
