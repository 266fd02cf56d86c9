#include "character/teleporter.h"

#include "platform/core/required.h"
#include "platform/physics/collider.h"
#include "platform/storage/type_registry.h"

TOVRA_REGISTER_TYPE(Teleporter, "Teleporter");

void Teleporter::Describe(platform::TypeBuilder<Teleporter>& type) { type.Field("target", &Teleporter::target); }

void Teleporter::OnColliderEntered(platform::physics::Collider& collider) {
  const platform::Transform& destination = platform::Required(target, *this, "target");
  // The body goes first: placed second, it would carry a collider on a child away from the target.
  if (const auto body = collider.rigid_body(); platform::IsPresent(body)) body->set_position(destination.position());
  collider.transform().set_position(destination.position());
}
