// Runs a character's current state (state.h) and changes between its states, once per step at most
// and before the state's update. The next state is the one requested from outside, or else the one
// that the current state chooses; it is entered if it is running and allows the entry.
//
//   machine->RequestTransition(character->FindComponent<ZeroGravity>());
#pragma once

#include <memory>

#include "platform/kit/movement_reference.h"
#include "platform/kit/state.h"

namespace platform::kit {

class StateMachine final : public SteppedComponent {
 public:
  // The next state whenever there is no current one; stored as "initialState".
  Ref<State> initial_state;

  const Ref<State>& current_state() const noexcept { return current_; }
  // For the next step, in place of an earlier request. One that is refused is dropped.
  void RequestTransition(Ref<State> state) { requested_ = std::move(state); }

  // Both raise NullReferenceError when there is none; a file may store null as "movementReference".
  MovementReference& movement_reference() const;
  Transform& external_reference() const;

  static void Describe(TypeBuilder<StateMachine>& type);

 private:
  void OnCreate() override;
  void BeforeMove(float dt) override;
  void AfterMove(float dt) override;

  Ref<State> TakeNextState();
  void ChangeTo(const Ref<State>& next, float dt);
  // Asked before each hook, because the one before it may have disabled or destroyed anything.
  bool CanRun(const Ref<State>& state) const;

  std::shared_ptr<MovementReference> movement_reference_ = std::make_shared<MovementReference>();
  Ref<Actor> actor_;
  Ref<Brain> brain_;
  Ref<State> current_;
  Ref<State> requested_;
};

}  // namespace platform::kit
