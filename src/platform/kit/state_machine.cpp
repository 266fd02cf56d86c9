#include "platform/kit/state_machine.h"

#include <utility>

#include "platform/core/log.h"
#include "platform/core/required.h"
#include "platform/storage/type_registry.h"

TOVRA_REGISTER_TYPE(platform::kit::StateMachine, "Kit.StateMachine");

namespace platform::kit {

MovementReference& StateMachine::movement_reference() const {
  if (!movement_reference_) throw NullReferenceError(ToString() + " has no movement reference.");
  return *movement_reference_;
}

Transform& StateMachine::external_reference() const {
  return Required(movement_reference().external_reference, *this, "external reference");
}

void StateMachine::Describe(TypeBuilder<StateMachine>& type) {
  type.Field("initialState", &StateMachine::initial_state)
      .Field("movementReference", &StateMachine::movement_reference_);
}

void StateMachine::OnCreate() {
  actor_ = FindInCharacter<Actor>(scene_object());
  brain_ = FindInCharacter<Brain>(scene_object());
}

void StateMachine::BeforeMove(float dt) {
  if (movement_reference_) movement_reference_->Update(actor_, ActionsOf(brain_).movement);
  const Ref<State> next = TakeNextState();
  if (next != current_ && CanRun(next) && next->AllowsEntry(current_)) ChangeTo(next, dt);
  for (const auto hook : {&State::PreUpdate, &State::UpdateBehaviour, &State::PostUpdate, &State::PreSimulation})
    if (CanRun(current_)) (*current_.*hook)(dt);
}

void StateMachine::AfterMove(float dt) {
  for (const auto hook : {&State::PostSimulation, &State::SolveInverseKinematics})
    if (CanRun(current_)) (*current_.*hook)(dt);
}

Ref<State> StateMachine::TakeNextState() {
  if (IsPresent(requested_)) {
    // A state that was added in this frame has its first-frame hook still to come; the request waits.
    if (requested_->running() && !requested_->started()) return nullptr;
    return std::exchange(requested_, nullptr);
  }
  if (!IsPresent(current_)) return initial_state;
  return CanRun(current_) ? current_->ChooseNextState() : nullptr;
}

void StateMachine::ChangeTo(const Ref<State>& next, float dt) {
  const Ref<State> previous = std::exchange(current_, next);
  // A failing exit must not leave the next state current without having been entered.
  if (IsPresent(previous)) RunHook([&] { previous->Exit(dt, next); });
  if (IsPresent(next)) next->EnterBehaviour(dt, previous);
}

bool StateMachine::CanRun(const Ref<State>& state) const {
  return running() && IsPresent(state) && state->running() && state->started();
}

}  // namespace platform::kit
