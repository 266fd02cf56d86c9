#include "platform/scene/game_object.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/scene/deferred_release.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"

namespace platform {

namespace detail {

namespace {

thread_local std::vector<std::shared_ptr<Object>> g_deferred;

}  // namespace

void DeferRelease(std::shared_ptr<Object> object) { g_deferred.push_back(std::move(object)); }

void ReleaseDeferred() {
  // Destructors may park more objects; keep going until none is left.
  while (!g_deferred.empty()) {
    std::vector<std::shared_ptr<Object>> releasing;
    releasing.swap(g_deferred);
  }
}

}  // namespace detail

// Component

GameObject& Component::gameObject() const {
  if (destroyed()) throw NullReferenceError("The component " + ToString() + " has been destroyed but is still accessed.");
  return *owner_;
}

bool Component::IsActiveAndEnabled() const {
  if (!enabled_) return false;
  auto owner = owner_.lock();
  return owner && !owner->destroyed() && owner->activeInHierarchy();
}

std::string Component::ToString() const {
  const TypeInfo* type = TypeRegistry::Global().TypeOf(*this);
  return name() + " (" + (type ? type->name : detail::TypeLabel(typeid(*this))) + ")";
}

void Component::Describe(TypeBuilder<Component>& type) { type.Abstract(); }

void Component::OnDestroyed() {
  if (awoken_) {
    try {
      OnDestroy();
    } catch (...) {
      Log::Exception(std::current_exception());
    }
  }
  if (auto owner = owner_.lock()) owner->RemoveComponent(*this);
}

// Transform

void Transform::SetParent(Transform* parent) {
  if (parent == parent_) return;
  for (const Transform* up = parent; up; up = up->parent_)
    if (up == this)
      throw ArgumentError("Cannot make '" + parent->gameObject().name() + "' the parent of '" + owner_->name() +
                          "': it is '" + owner_->name() + "' itself or one of its children.");
  const bool was_active = owner_->activeInHierarchy();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (!was_active && owner_->activeInHierarchy() && owner_->world()) owner_->world()->OnActivated(*owner_);
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = glm::translate(Matrix4x4(1.f), localPosition) * glm::mat4_cast(localRotation) *
                    glm::scale(Matrix4x4(1.f), localScale);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

void Transform::SetPosition(const Vector3& world_position) {
  localPosition = parent_ ? Vector3(glm::inverse(parent_->localToWorldMatrix()) * Vector4(world_position, 1.f))
                          : world_position;
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }

void Transform::SetRotation(const Quaternion& world_rotation) {
  localRotation = parent_ ? glm::inverse(parent_->rotation()) * world_rotation : world_rotation;
}

Vector3 Transform::forward() const { return rotation() * Vector3(0.f, 0.f, 1.f); }
Vector3 Transform::up() const { return rotation() * Vector3(0.f, 1.f, 0.f); }
Vector3 Transform::right() const { return rotation() * Vector3(1.f, 0.f, 0.f); }

// GameObject

GameObject::GameObject(std::string name) : Object(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  // Children that outlive their parent become roots rather than keep a dangling parent.
  for (Transform* child : transform_.children_) child->parent_ = nullptr;
  transform_.children_.clear();
  transform_.DetachFromParent();
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().active_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active == active_) return;
  const bool was_active = activeInHierarchy();
  active_ = active;
  if (!was_active && activeInHierarchy() && world_) world_->OnActivated(*this);
}

void GameObject::set_layer(int layer) {
  if (layer < 0 || layer > 31)
    throw ArgumentOutOfRangeError("Layer " + std::to_string(layer) + " of '" + name() + "' is outside 0..31.");
  layer_ = layer;
}

void GameObject::Attach(const std::shared_ptr<Component>& component) {
  if (!component) throw ArgumentError("Cannot attach a null component to '" + name() + "'.");
  if (destroyed()) throw InvalidOperationError("Cannot attach a component to '" + name() + "': it has been destroyed.");
  if (component->destroyed())
    throw InvalidOperationError("Cannot attach a destroyed component to '" + name() + "'.");
  if (!component->owner_.empty())
    throw InvalidOperationError("The component " + component->ToString() + " is already attached to an object.");
  auto self = std::static_pointer_cast<GameObject>(weak_from_this().lock());
  if (!self)
    throw InvalidOperationError("Cannot attach a component to '" + name() + "': the object is not owned by a shared_ptr.");
  component->owner_ = Ref<GameObject>(self);
  component->set_name(name());
  components_.push_back(component);
  if (world_) world_->OnAttached(*component);
}

void GameObject::RemoveComponent(const Component& component) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [&](const std::shared_ptr<Component>& c) { return c.get() == &component; });
  if (it == components_.end()) return;
  detail::DeferRelease(std::move(*it));
  components_.erase(it);
}

void GameObject::Describe(TypeBuilder<GameObject>&) {}

void GameObject::OnDestroyed() {
  const auto components = components_;
  for (const auto& component : components) component->Destroy();
  std::vector<std::shared_ptr<GameObject>> children;
  for (Transform* child : transform_.children())
    if (auto owned = std::static_pointer_cast<GameObject>(child->gameObject().weak_from_this().lock()))
      children.push_back(std::move(owned));
  for (const auto& child : children) child->Destroy();
  transform_.DetachFromParent();
  if (world_) world_->Forget(*this);
}

}  // namespace platform

TOVRA_REGISTER_TYPE(platform::Component, "Component");
