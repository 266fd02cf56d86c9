/*
 * Registers the body type with no fields, since a body stores nothing itself.
 */
#include "platform/physics/rigid_body.h"

#include "platform/storage/type_registry.h"

TOVRA_REGISTER_TYPE(platform::physics::RigidBody, "Physics.RigidBody");

namespace platform::physics {

void RigidBody::Describe(TypeBuilder<RigidBody>&) {}

}  // namespace platform::physics
