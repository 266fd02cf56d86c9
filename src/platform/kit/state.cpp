#include "platform/kit/state.h"

#include "platform/core/required.h"
#include "platform/kit/state_machine.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/type_registry.h"

TOVRA_REGISTER_TYPE(platform::kit::State, "Kit.State");

namespace platform::kit {

void State::Describe(TypeBuilder<State>&) {}

void State::OnCreate() {
  actor_ = scene_object().FindComponentInBranch<Actor>();
  state_machine_ = scene_object().FindComponentInBranch<StateMachine>();
  brain_ = scene_object().FindComponentInBranch<Brain>();
}

Actor& State::actor() const { return Required(actor_, *this, "actor"); }

StateMachine& State::state_machine() const { return Required(state_machine_, *this, "state machine"); }

}  // namespace platform::kit
