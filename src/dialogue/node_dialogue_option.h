// An authored text as a node stores it: the node's own line, or one player response.
#pragma once

#include <optional>
#include <string>

#include "dialogue/character.h"
#include "platform/core/math.h"

namespace Chatterloom {

struct node_dialogue_option {
  std::optional<std::string> text;
  // The speaker of a node's own line; a response's is stored but never read.
  platform::Ref<Character> associatedCharacter = nullptr;
  // Editor state.
  bool isExpanded = false;
  platform::Vector2 scrollPos{0, 0};

  static void Describe(platform::TypeBuilder<node_dialogue_option>& type);
};

}  // namespace Chatterloom
