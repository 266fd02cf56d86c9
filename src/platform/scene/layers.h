// Layers by name. There are 32; "Default" (0) and "UI" (5) are built in, and the app's settings
// name those from 8 up. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kFirstAppLayer = 8;

  // The index of the named layer, or -1.
  static int IndexOf(std::string_view name);

  // Raises ArgumentError when there are too many names, or one is empty, repeated or built in.
  static void CheckAppNames(const std::vector<std::string>& names);
  // Names the layers from kFirstAppLayer up, in place of the names given before.
  static void SetAppNames(std::vector<std::string> names);
};

}  // namespace platform
