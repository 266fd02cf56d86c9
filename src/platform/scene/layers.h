// Layers by name: 32 slots, the built-in ones named as engines name them ("Default" = 0,
// "TransparentFX" = 1, "Ignore Raycast" = 2, "Water" = 4, "UI" = 5); apps may name others.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class Layers {
 public:
  // The index of the named layer, or -1.
  static int NameToLayer(std::string_view name);
  // The name of a layer index, or "" when unnamed or out of range.
  static std::string LayerToName(int layer);
  // Names a user layer (8..31); raises ArgumentOutOfRangeError for other indices.
  static void SetName(int layer, std::string name);
  // Back to the built-in names only.
  static void Reset();
};

}  // namespace platform
