// The base of a character's movement states. After the component's creation and first-frame hooks,
// the state machine calls:
//
//   EnterBehaviour                                          when the state becomes the current one
//   PreUpdate, UpdateBehaviour, PostUpdate, PreSimulation   in each step, before the actor moves
//   PostSimulation, SolveInverseKinematics                  in each step, after it has moved
//   Exit                                                    when another state takes over
#pragma once

#include <string>

#include "platform/kit/actor.h"
#include "platform/kit/brain.h"
#include "platform/kit/updatable.h"

namespace platform::kit {

class StateMachine;

class State : public Component, public Updatable {
 public:
  // `fromState` is empty for the first state of a character.
  virtual void EnterBehaviour(float /*dt*/, const Ref<State>& /*fromState*/) {}
  void PreUpdate(float /*dt*/) override {}
  void UpdateBehaviour(float dt) override = 0;
  void PostUpdate(float /*dt*/) override {}
  virtual void PreSimulation(float /*dt*/) {}
  virtual void PostSimulation(float /*dt*/) {}
  virtual void Exit(float /*dt*/, const Ref<State>& /*to_state*/) {}

  // Asked of the current state at the beginning of each step: the state to change to, or none.
  virtual Ref<State> ChooseNextState() { return nullptr; }
  // Asked of a state before the machine changes to it.
  virtual bool AllowsEntry(const Ref<State>& /*from_state*/) { return true; }

  virtual void SolveInverseKinematics(float /*dt*/) {}
  // What the state has to say about itself, for a debug display.
  virtual std::string InformationText() const { return ""; }

  static void Describe(TypeBuilder<State>& type);

 protected:
  // Finds the actor, the state machine and the brain in the object's branch, so in code they are
  // added before the states. An override calls this first.
  void OnCreate() override;

  // Both raise NullReferenceError when there is none.
  Actor& actor() const;
  StateMachine& state_machine() const;
  // Neutral when there is no brain.
  Actions actions() const { return ActionsOf(brain_); }

 private:
  Ref<Actor> actor_;
  Ref<StateMachine> state_machine_;
  Ref<Brain> brain_;
};

}  // namespace platform::kit
