// Says what "right" and "forward" of the "Movement" action mean in the world.
//
//   "movementReference": { "mode": 2, "externalReference": 7 }
#pragma once

#include "platform/kit/actor.h"

namespace platform::kit {

class MovementReference {
 public:
  // Whose right and forward directions count. The world's stand in for those of one that is absent.
  enum class Mode { Actor = 0, World = 1, External = 2 };

  Mode mode = Mode::Actor;
  // Usually the camera. States may steer by it in every mode.
  Ref<Transform> external_reference;

  // The "Movement" action of this step as a world direction, of length 1 at most.
  const Vector3& input_movement() const noexcept { return input_movement_; }

  static void Describe(TypeBuilder<MovementReference>& type);

 private:
  friend class StateMachine;

  void Update(const Ref<Actor>& actor, const Vector2& movement);

  Vector3 input_movement_{0.f};
};

}  // namespace platform::kit
