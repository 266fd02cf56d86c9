/*
 * Ties each stored name to its field in the struct, so renaming one of these strings changes what
 * stored dialogue texts must contain.
 */
#include "dialogue/node_dialogue_option.h"

#include "platform/storage/type_info.h"

namespace Chatterloom {

void node_dialogue_option::Describe(platform::TypeBuilder<node_dialogue_option>& type) {
  type.Field("text", &node_dialogue_option::text)
      .Field("associatedCharacter", &node_dialogue_option::associatedCharacter)
      .Field("isExpanded", &node_dialogue_option::isExpanded)
      .Field("scrollPos", &node_dialogue_option::scrollPos);
}

}  // namespace Chatterloom
