#include "platform/kit/state.h"

#include "platform/core/required.h"
#include "platform/kit/state_machine.h"
#include "platform/storage/type_registry.h"

TOVRA_REGISTER_TYPE(platform::kit::State, "Kit.State");

namespace platform::kit {

void State::Describe(TypeBuilder<State>&) {}

void State::OnCreate() {
  actor_ = FindInCharacter<Actor>(scene_object());
  state_machine_ = FindInCharacter<StateMachine>(scene_object());
  brain_ = FindInCharacter<Brain>(scene_object());
}

Actor& State::actor() const { return Required(actor_, *this, "actor"); }

StateMachine& State::state_machine() const { return Required(state_machine_, *this, "state machine"); }

}  // namespace platform::kit
