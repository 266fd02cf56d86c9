#include "platform/kit/actor.h"

#include <cmath>

#include "platform/core/vector_math.h"
#include "platform/storage/type_registry.h"

TOVRA_REGISTER_TYPE(platform::kit::Actor, "Kit.Actor");

namespace platform::kit {

namespace {

// Well above what rounding leaves of a unit vector along up, which points anywhere.
constexpr float kShortestHeading = 1e-4f;

}  // namespace

Vector3 Actor::center() const { return transform().world_matrix() * Vector4(center_offset, 1.f); }

Vector3 Actor::vertical_velocity() const {
  const Vector3 axis = up();
  return axis * glm::dot(velocity, axis);
}

void Actor::set_vertical_velocity(const Vector3& vertical) {
  const Vector3 axis = up();
  velocity = PerpendicularPart(velocity, axis) + axis * glm::dot(vertical, axis);
}

void Actor::Pitch(float degrees, const Vector3& pivot) { Turn(glm::radians(degrees), transform().right(), pivot); }

void Actor::Roll(float degrees, const Vector3& pivot) { Turn(glm::radians(degrees), forward(), pivot); }

void Actor::YawToward(const Vector3& direction) {
  const float ahead = glm::dot(direction, forward());
  const float aside = glm::dot(direction, transform().right());
  if (std::hypot(ahead, aside) < kShortestHeading) return;
  Turn(std::atan2(aside, ahead), up(), transform().position());
}

void Actor::Describe(TypeBuilder<Actor>& type) { type.Field("centerOffset", &Actor::center_offset); }

// Here and in Turn, an actor at rest is left alone: below a parent, writing back even an unchanged
// position rounds it, and the actor would creep.
void Actor::Move(float dt) {
  if (velocity != Vector3(0.f)) transform().set_position(transform().position() + velocity * dt);
}

void Actor::Turn(float radians, const Vector3& axis, const Vector3& pivot) {
  if (radians == 0.f) return;
  Transform& body = transform();
  const Quaternion turn = glm::angleAxis(radians, axis);
  const Vector3 arm = body.position() - pivot;
  if (arm != Vector3(0.f)) body.set_position(pivot + turn * arm);
  // Rounding would otherwise add up over the steps and bend the axes.
  body.set_rotation(glm::normalize(turn * body.rotation()));
}

}  // namespace platform::kit
