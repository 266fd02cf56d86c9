// A picture for the app to show, such as a speaker's portrait. The host only stores it.
//
//   { "type": "Sprite", "fields": { "image": "Portraits/AnnImage", "width": 64, "height": 64 } }
#pragma once

#include <cstdint>

#include "platform/assets/text_asset.h"
#include "platform/core/ref.h"

namespace platform {

class Sprite : public Asset {
 public:
  // The encoded image file.
  Ref<TextAsset> image;
  // In pixels.
  std::uint16_t width = 0;
  std::uint16_t height = 0;

  static void Describe(TypeBuilder<Sprite>& type);
};

}  // namespace platform
