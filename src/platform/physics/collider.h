// Spheres and boxes around an object's position, which follow its transform. While one is running
// it can enter triggers; one that is a trigger itself reports what enters it (trigger_handler.h).
//
//   auto gate = object->AddComponent<physics::BoxCollider>();
//   gate->set_size({4, 4, 1});
//   gate->trigger = true;
#pragma once

#include <cstdint>
#include <memory>

#include "platform/physics/rigid_body.h"
#include "platform/physics/volume.h"
#include "platform/scene/component.h"

namespace platform::physics {

class TriggerSystem;

class Collider : public Component {
 public:
  bool trigger = false;

  // The body on the collider's object, or else on its nearest parent that has one; null when none has.
  std::shared_ptr<RigidBody> rigid_body() const;

  // The space that the collider takes up around `transform`.
  virtual Volume VolumeAt(const Transform& transform) const = 0;

  static void Describe(TypeBuilder<Collider>& type);

 private:
  void OnEnable() final;
  void OnDisable() final;

  TriggerSystem* system_ = nullptr;
  std::uint64_t id_ = 0;
};

class SphereCollider final : public Collider {
 public:
  float radius() const noexcept { return radius_; }
  // Raises ArgumentOutOfRangeError for a negative radius.
  void set_radius(float radius);

  Volume VolumeAt(const Transform& transform) const override { return Volume::Sphere(transform, radius_); }

  static void Describe(TypeBuilder<SphereCollider>& type);

 private:
  float radius_ = 0.5f;
};

class BoxCollider final : public Collider {
 public:
  // The lengths of the edges.
  const Vector3& size() const noexcept { return size_; }
  // Raises ArgumentOutOfRangeError for a negative length.
  void set_size(const Vector3& size);

  Volume VolumeAt(const Transform& transform) const override { return Volume::Box(transform, size_); }

  static void Describe(TypeBuilder<BoxCollider>& type);

 private:
  Vector3 size_{1.f};
};

}  // namespace platform::physics
