/*
 * Registers the speaker asset under its stored type name, gives it an entry in the asset menu, and
 * binds its members to the names they are stored under.
 */
#include "dialogue/character.h"

#include "platform/assets/asset_menu.h"

TOVRA_REGISTER_TYPE(Chatterloom::Character, "Chatterloom.Character");
TOVRA_REGISTER_ASSET_MENU("Chatterloom/Character", "ChatterloomCharacter", 0, "Chatterloom.Character");

namespace Chatterloom {

void Character::Describe(platform::TypeBuilder<Character>& type) {
  type.Field("id", &Character::id)
      .Field("displayName", &Character::displayName)
      .Field("portrait", &Character::portrait)
      .Field("customCharacterInfo", &Character::customCharacterInfo);
}

}  // namespace Chatterloom
