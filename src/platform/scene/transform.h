// A scene object's position, rotation and scale relative to its parent: x to the right, y up,
// z forward. It is an engine object of its own, destroyed together with its scene object, so a
// Ref<Transform> has the presence test; in a scene file such a reference is the object's id.
#pragma once

#include <list>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"

namespace platform {

class SceneObject;
class ValueReader;
class ValueWriter;
template <class T>
struct FieldCodec;

class Transform final : public Object {
 public:
  // Most walks over the hierarchy recurse or climb to the root, so its depth is bounded.
  static constexpr int kMaxDepth = 256;

  explicit Transform(SceneObject& owner);

  // Raises NullReferenceError when the object no longer exists.
  SceneObject& scene_object() const;

  Transform* parent() const noexcept { return parent_; }
  const std::list<Transform*>& children() const noexcept { return children_; }
  // Keeps the local values; null makes this a root. Raises ArgumentError for a loop, a destroyed
  // object or a hierarchy of more than kMaxDepth levels.
  void SetParent(Transform* parent);

  Vector3 local_position{0.f};
  Quaternion local_rotation{1.f, 0.f, 0.f, 0.f};
  Vector3 local_scale{1.f};

  // In world space.
  Matrix4x4 world_matrix() const;
  Vector3 position() const;
  void set_position(const Vector3& position);
  Quaternion rotation() const;
  void set_rotation(const Quaternion& rotation);
  Vector3 forward() const { return rotation() * Vector3(0.f, 0.f, 1.f); }
  Vector3 up() const { return rotation() * Vector3(0.f, 1.f, 0.f); }
  Vector3 right() const { return rotation() * Vector3(1.f, 0.f, 0.f); }

 private:
  friend class SceneObject;

  void OnDestroyed() override;
  void LeaveParent();
  // The number of levels from here down, this one included.
  int Height() const;

  SceneObject* owner_;
  Transform* parent_ = nullptr;
  std::list<Transform*> children_;
  std::list<Transform*>::iterator place_in_parent_;
};

template <>
struct FieldCodec<Ref<Transform>> {
  static void Read(const ValueReader& in, Ref<Transform>& value);
  static void Write(const ValueWriter& out, const Ref<Transform>& value);
};

}  // namespace platform
