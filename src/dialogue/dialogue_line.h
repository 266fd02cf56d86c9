// What one step of a dialogue yields: who speaks, what is said and what the player may answer.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogue/character.h"

namespace Chatterloom {

struct dialogue_line {
  using Responses = std::vector<std::optional<std::string>>;

  platform::Ref<Character> character;
  std::optional<std::string> text;
  // Null when the node has no responses. Copies of a line share the one array.
  std::shared_ptr<Responses> playerResponces;

  bool HasPlayerResponses() const noexcept { return playerResponces && !playerResponces->empty(); }
};

}  // namespace Chatterloom
