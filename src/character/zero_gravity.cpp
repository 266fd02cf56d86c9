/*
 * Turns the actor first and changes its velocity second, so the vertical push uses the up
 * direction that the turn leaves. Pitch and roll are kept between updates as smoothed angles per
 * step, and the signs they are multiplied by are fixed in OnCreate. Entering the state sets three
 * flags on the actor, among them the release of its rotation constraint.
 */
#include "character/zero_gravity.h"

#include "platform/core/vector_math.h"
#include "platform/kit/state_machine.h"
#include "platform/storage/type_registry.h"

TOVRA_REGISTER_TYPE(ZeroGravity, "ZeroGravity");

using platform::Lerp;
using platform::MoveTowards;
using platform::Vector3;
using platform::kit::Actor;

namespace {

// How fast the heading follows the external reference, per second.
constexpr float kHeadingBlendRate = 5.f;

}  // namespace

void ZeroGravity::OnCreate() {
  State::OnCreate();
  pitchModifier = invertPitch ? -1.f : 1.f;
  // The reverse of the pitch's sign: a positive turn about forward leans left, and positive input
  // is to lean right.
  rollModifier = invertRoll ? 1.f : -1.f;
}

void ZeroGravity::EnterBehaviour(float, const platform::Ref<State>&) {
  Actor& body = actor();
  body.root_motion = false;
  body.never_grounded = true;
  body.rotation_constraint = false;
}

void ZeroGravity::UpdateBehaviour(float dt) {
  ProcessRotation(dt);
  ProcessVelocity(dt);
}

void ZeroGravity::ProcessRotation(float dt) {
  // With the defaults, full input and a dt of 0.02, the goal is 180 * 0.02 = 3.6 degrees and the
  // blend 5 * 0.02 = 0.1, so the first step from rest turns by 0.36 and the second by 0.684. The
  // result is already an angle per step and must not be multiplied by dt again.
  pitchValue = Lerp(pitchValue, pitchModifier * actions().pitch * pitchAngularSpeed * dt, pitchLerpAcceleration * dt);
  rollValue = Lerp(rollValue, rollModifier * actions().roll * rollAngularSpeed * dt, rollLerpAcceleration * dt);

  Actor& body = actor();
  body.Pitch(pitchValue, body.center());
  body.Roll(rollValue, body.center());

  // Taken after pitch and roll, and without its part along the new up direction, so that only a
  // turn about that axis remains.
  const Vector3 heading = platform::PerpendicularPart(state_machine().external_reference().forward(), body.up());
  body.YawToward(Lerp(body.forward(), heading, kHeadingBlendRate * dt));
}

void ZeroGravity::ProcessVelocity(float dt) {
  Actor& body = actor();
  const platform::kit::Actions input = actions();

  const Vector3 target = state_machine().movement_reference().input_movement() * baseSpeed;
  const float rate = platform::kit::IsDetected(input.movement) ? acceleration : deceleration;
  body.velocity = MoveTowards(body.velocity, target, rate * dt);

  // Jump wins when both are held.
  if (!input.jump && !input.crouch) return;
  targetVerticalVelocity = body.up() * (input.jump ? baseSpeed : -baseSpeed);
  body.set_vertical_velocity(MoveTowards(body.vertical_velocity(), targetVerticalVelocity, acceleration * dt));
}

void ZeroGravity::Describe(platform::TypeBuilder<ZeroGravity>& type) {
  type.Base<State>()
      .Field("baseSpeed", &ZeroGravity::baseSpeed)
      .Field("acceleration", &ZeroGravity::acceleration)
      .Field("deceleration", &ZeroGravity::deceleration)
      .Field("invertPitch", &ZeroGravity::invertPitch)
      .Field("pitchAngularSpeed", &ZeroGravity::pitchAngularSpeed)
      .Field("pitchLerpAcceleration", &ZeroGravity::pitchLerpAcceleration)
      .Field("invertRoll", &ZeroGravity::invertRoll)
      .Field("rollAngularSpeed", &ZeroGravity::rollAngularSpeed)
      .Field("rollLerpAcceleration", &ZeroGravity::rollLerpAcceleration);
}
