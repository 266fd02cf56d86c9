// Makes one body of the colliders on its object and below it. There are no dynamics: a body moves
// only when it, or its transform, is placed.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace platform::physics {

class RigidBody final : public Component {
 public:
  // In world space; takes effect at once.
  void set_position(const Vector3& position) { transform().set_position(position); }

  static void Describe(TypeBuilder<RigidBody>& type);
};

}  // namespace platform::physics
