/*
 * Ties colliders to their world's TriggerSystem and checks their lengths. Enabling a collider adds
 * it to the system and keeps the id it gets; disabling hands that id back, so the two must come in
 * pairs. The setters check before they store, so a refused value leaves the old one in place.
 */
#include "platform/physics/collider.h"

#include "platform/core/text.h"
#include "platform/physics/trigger_system.h"
#include "platform/scene/world.h"
#include "platform/storage/type_registry.h"

TOVRA_REGISTER_TYPE(platform::physics::Collider, "Physics.Collider");
TOVRA_REGISTER_TYPE(platform::physics::SphereCollider, "Physics.SphereCollider");
TOVRA_REGISTER_TYPE(platform::physics::BoxCollider, "Physics.BoxCollider");

namespace platform::physics {

namespace {

void CheckLength(const Collider& collider, const char* field, float length) {
  // Written as a negation so that NaN, for which >= is false, is refused too.
  if (!(length >= 0.f))
    throw ArgumentOutOfRangeError(std::string("The ") + field + " of " + collider.ToString() +
                                  " must be zero or greater, not " + FloatToText(length) + ".");
}

}  // namespace

std::shared_ptr<RigidBody> Collider::rigid_body() const { return scene_object().FindComponentAbove<RigidBody>(); }

void Collider::Describe(TypeBuilder<Collider>& type) { type.Field("trigger", &Collider::trigger); }

void Collider::OnEnable() {
  system_ = &scene_object().world()->System<TriggerSystem>();
  id_ = system_->Add(*this);
}

// The system drops its pointer to this collider at once, though the entry itself stays until the
// next step.
void Collider::OnDisable() { system_->Remove(id_); }

void SphereCollider::set_radius(float radius) {
  CheckLength(*this, "radius", radius);
  radius_ = radius;
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
  type.Base<Collider>().Property("radius", &SphereCollider::radius, &SphereCollider::set_radius);
}

void BoxCollider::set_size(const Vector3& size) {
  for (int axis = 0; axis < 3; ++axis) CheckLength(*this, "size", size[axis]);
  size_ = size;
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
  type.Base<Collider>().Property("size", &BoxCollider::size, &BoxCollider::set_size);
}

}  // namespace platform::physics
