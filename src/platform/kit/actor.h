// A character's body: it moves its object by its velocity in each step, and turns when a state
// tells it to. Nothing stops it; there is no ground and no collision response.
//
// Angles are in degrees. A positive pitch takes forward toward down, a positive roll takes up
// toward left.
#pragma once

#include "platform/kit/stepper.h"
#include "platform/scene/scene_object.h"

namespace platform::kit {

class Actor final : public SteppedComponent {
 public:
  // In world units per second.
  Vector3 velocity{0.f};
  // In the object's own space; stored as "centerOffset".
  Vector3 center_offset{0.f};

  // Switches that states set for whatever animates the character, stands it on the ground or keeps
  // it upright. The kit does none of these itself.
  bool root_motion = true;
  bool never_grounded = false;
  bool rotation_constraint = true;

  Vector3 up() const { return transform().up(); }
  Vector3 forward() const { return transform().forward(); }
  // The body center, in world space.
  Vector3 center() const;

  // The part of the velocity along up. Setting it leaves the rest of the velocity as it is.
  Vector3 vertical_velocity() const;
  void set_vertical_velocity(const Vector3& vertical);

  // About the right axis and about the forward axis, each through `pivot`.
  void Pitch(float degrees, const Vector3& pivot);
  void Roll(float degrees, const Vector3& pivot);
  // About the up axis, until forward points along `direction` as seen from above. A direction that
  // is zero or along up, within rounding, gives no heading and turns nothing.
  void YawToward(const Vector3& direction);

  static void Describe(TypeBuilder<Actor>& type);

 private:
  void Move(float dt) override;
  void Turn(float radians, const Vector3& axis, const Vector3& pivot);
};

// The T of the character that `object` belongs to: in the object's own branch, or else anywhere
// below the character's actor. Another character under the same parent lends none of its own.
template <class T>
std::shared_ptr<T> FindInCharacter(const SceneObject& object) {
  if (auto near = object.FindComponentInBranch<T>()) return near;
  const auto actor = object.FindComponentInBranch<Actor>();
  return actor ? actor->scene_object().FindComponentBelow<T>() : nullptr;
}

}  // namespace platform::kit
