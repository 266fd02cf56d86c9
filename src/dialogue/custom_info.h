// The places for project-specific data on a node, a speaker and a graph. Each is stored with its
// owner; the runtime reads none of them.
#pragma once

#include "platform/core/object.h"

struct CustomNodeInfo {
  static void Describe(platform::TypeBuilder<CustomNodeInfo>&) {}
};

namespace Chatterloom {

struct CustomCharacterInfo {
  static void Describe(platform::TypeBuilder<CustomCharacterInfo>&) {}
};

struct CustomGraphInfo {
  static void Describe(platform::TypeBuilder<CustomGraphInfo>&) {}
};

}  // namespace Chatterloom
