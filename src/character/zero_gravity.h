// Free flight, a state for the kit's state machine. "Pitch" and "Roll" tilt the character at
// smoothed rates, its heading follows the movement reference's external reference, "Movement"
// drives its velocity, and "Jump" and "Crouch" drive it up and down along its own up direction.
// It requests no transition, and leaving it undoes nothing.
#pragma once

#include "platform/kit/state.h"

class ZeroGravity : public platform::kit::State {
 public:
  // Movement. Units per second at full input; also the speed up and down.
  float baseSpeed = 10.f;
  // Units per second, per second: while "Movement" is detected, and always for up and down.
  float acceleration = 20.f;
  // The same while "Movement" is not detected.
  float deceleration = 20.f;

  // Pitch. The switch is read only when the component is created.
  bool invertPitch = false;
  // Degrees per second at full input.
  float pitchAngularSpeed = 180.f;
  // How fast the turn follows the input, per second; meant to be 0 or more, and 0 freezes the turn.
  float pitchLerpAcceleration = 5.f;

  // Roll, in the same way.
  bool invertRoll = false;
  float rollAngularSpeed = 180.f;
  float rollLerpAcceleration = 5.f;

  void EnterBehaviour(float dt, const platform::Ref<State>& fromState) override;
  void UpdateBehaviour(float dt) override;

  static void Describe(platform::TypeBuilder<ZeroGravity>& type);

 protected:
  void OnCreate() override;

 private:
  void ProcessRotation(float dt);
  void ProcessVelocity(float dt);

  float pitchModifier = 1.f;
  float rollModifier = 1.f;
  platform::Vector3 targetVerticalVelocity{0.f};
  // Degrees per step. They are never reset, so a turn goes on fading when the state is entered again.
  float pitchValue = 0.f;
  float rollValue = 0.f;
};
