/*
 * Keeps scene objects in a tree and converts between values relative to a parent and values in
 * world space. Only local values are stored; world values are worked out on request by climbing
 * parent_, so moving an ancestor needs no update below it. A link has two ends, parent_ and an
 * entry in the parent's children_, which must change together.
 */
#include "platform/scene/transform.h"

#include <algorithm>

#include "platform/scene/scene_object.h"
#include "platform/storage/field_codec.h"

namespace platform {

Transform::Transform(SceneObject& owner) : Object(owner.name()), owner_(&owner) {}

SceneObject& Transform::scene_object() const {
  if (!owner_) throw NullReferenceError("The object of the transform '" + name() + "' no longer exists.");
  return *owner_;
}

void Transform::SetParent(Transform* parent) {
  if (parent == parent_) return;
  SceneObject& object = scene_object();
  if (parent) {
    const auto refuse = [&](const std::string& reason) {
      throw ArgumentError("'" + parent->scene_object().name() + "' cannot be the parent of '" + object.name() +
                          "': " + reason + ".");
    };
    if (object.destroying() || parent->scene_object().destroying()) refuse("one of the two has been destroyed");
    // The height of this subtree plus one for each ancestor it would get: a transform with one
    // child, put under a parent that has a parent itself, gives 2 + 2 = 4. Nothing has changed
    // yet, so a refusal leaves the tree as it was.
    int levels = Height();
    for (const Transform* up = parent; up; up = up->parent_, ++levels)
      if (up == this) refuse("the parent chain loops back to this object");
    if (levels > kMaxDepth) refuse("the hierarchy would be more than " + std::to_string(kMaxDepth) + " levels deep");
  }
  // Read before the links change, to compare with the state under the new parent.
  const bool was_active = object.active_in_hierarchy();
  LeaveParent();
  parent_ = parent;
  // List iterators stay valid while siblings come and go, so LeaveParent erases this entry without
  // a search.
  if (parent_) place_in_parent_ = parent_->children_.insert(parent_->children_.end(), this);
  if (was_active != object.active_in_hierarchy()) object.RunDueHooksBelow();
}

void Transform::LeaveParent() {
  if (parent_) parent_->children_.erase(place_in_parent_);
  parent_ = nullptr;
}

int Transform::Height() const {
  int below = 0;
  for (const Transform* child : children_) below = std::max(below, child->Height());
  return below + 1;
}

void Transform::OnDestroyed() {
  if (owner_) owner_->Destroy();
}

Matrix4x4 Transform::world_matrix() const {
  Matrix4x4 local = glm::mat4_cast(local_rotation);
  for (int axis = 0; axis < 3; ++axis) local[axis] *= local_scale[axis];
  local[3] = Vector4(local_position, 1.f);
  return parent_ ? parent_->world_matrix() * local : local;
}

Vector3 Transform::position() const {
  Vector3 point = local_position;
  // Only the ancestors' rotation and scale count: a parent at x = 10 with scale 2 puts local x = 1
  // at 10 + 2 * 1 = 12.
  for (const Transform* up = parent_; up; up = up->parent_)
    point = up->local_position + up->local_rotation * (up->local_scale * point);
  return point;
}

void Transform::set_position(const Vector3& position) {
  // Down from the root, undoing each parent in turn. Along an axis that a parent scales to 0 every
  // local value gives the same place, so 0 serves where dividing would give infinity.
  const auto to_local = [&](const auto& self, const Transform* space) -> Vector3 {
    if (!space) return position;
    // The steps of position() in reverse: with a parent at x = 10 and scale 2, world x = 12
    // becomes 2, then 1.
    Vector3 point = glm::inverse(space->local_rotation) * (self(self, space->parent_) - space->local_position);
    for (int axis = 0; axis < 3; ++axis)
      point[axis] = space->local_scale[axis] == 0.f ? 0.f : point[axis] / space->local_scale[axis];
    return point;
  };
  local_position = to_local(to_local, parent_);
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * local_rotation : local_rotation; }

void Transform::set_rotation(const Quaternion& rotation) {
  local_rotation = parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation;
}

void FieldCodec<Ref<Transform>>::Read(const ValueReader& in, Ref<Transform>& value) {
  Ref<SceneObject> object;
  ReadValue(in, object);
  value = object.empty() ? nullptr : Shared(object->transform());
}

void FieldCodec<Ref<Transform>>::Write(const ValueWriter& out, const Ref<Transform>& value) {
  // A reference to a transform that is gone is not empty; it skips scene_object(), which could
  // throw.
  value.empty() ? out.SetNull() : out.SetReference(IsPresent(value) ? &value->scene_object() : nullptr);
}

}  // namespace platform
