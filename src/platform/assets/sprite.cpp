#include "platform/assets/sprite.h"

#include "platform/storage/type_registry.h"

TOVRA_REGISTER_TYPE(platform::Sprite, "Sprite");

namespace platform {

void Sprite::Describe(TypeBuilder<Sprite>& type) {
  type.Field("image", &Sprite::image).Field("width", &Sprite::width).Field("height", &Sprite::height);
}

}  // namespace platform
