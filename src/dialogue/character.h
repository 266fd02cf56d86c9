// A speaker, stored as an asset of its own so that any number of dialogues can refer to it.
//
//   { "type": "Chatterloom.Character", "fields": { "id": "ann", "displayName": "Ann" } }
#pragma once

#include <optional>
#include <string>

#include "dialogue/custom_info.h"
#include "platform/assets/sprite.h"

namespace Chatterloom {

class Character : public platform::Asset {
 public:
  std::optional<std::string> id;
  // Takes the place of the name placeholder; the other fields are for the application alone.
  std::optional<std::string> displayName;
  platform::Ref<platform::Sprite> portrait;
  CustomCharacterInfo customCharacterInfo;

  static void Describe(platform::TypeBuilder<Character>& type);
};

}  // namespace Chatterloom
