/*
 * Ties components, a transform and an active flag together and decides when component hooks get a
 * chance to run. Attach and SetActive trigger them, the latter for the whole shown branch, and
 * only for objects in a world. Hooks can call back into the object, so the loops that run them
 * work on copies. Destruction goes through components, then children, then the transform, and
 * leaves the world last.
 */
#include "platform/scene/scene_object.h"

#include <algorithm>

#include "platform/scene/layers.h"
#include "platform/scene/world.h"
#include "platform/storage/type_registry.h"

TOVRA_REGISTER_TYPE(platform::SceneObject, "SceneObject");

namespace platform {

namespace {

// `root` and what lies below it, depth first, without the subtrees that are switched off.
void CollectShown(SceneObject& root, std::vector<std::shared_ptr<SceneObject>>& out) {
  // The root's own flag is not tested, so after SetActive(false) the object and the children it
  // has just hidden are still visited.
  if (auto owned = Shared(root)) out.push_back(std::move(owned));
  for (const Transform* child : root.transform().children())
    if (child->scene_object().active()) CollectShown(child->scene_object(), out);
}

}  // namespace

void SceneObject::Describe(TypeBuilder<SceneObject>& type) { type.Abstract(); }

SceneObject::SceneObject(std::string name) : Object(std::move(name)), transform_(std::make_shared<Transform>(*this)) {}

SceneObject::~SceneObject() {
  // Whatever outlives this object must not keep pointing at it.
  for (const auto& component : components_) component->owner_ = nullptr;
  while (!transform_->children_.empty()) transform_->children_.front()->LeaveParent();
  transform_->LeaveParent();
  transform_->owner_ = nullptr;
}

bool SceneObject::active_in_hierarchy() const noexcept {
  for (const Transform* up = transform_.get(); up; up = up->parent_)
    if (!up->owner_->active_) return false;
  return true;
}

void SceneObject::SetActive(bool active) {
  const bool was_active = active_in_hierarchy();
  active_ = active;
  // Compares the effective state, not the flag: below an inactive parent, switching the flag
  // changes nothing and runs no hooks.
  if (was_active != active_in_hierarchy()) RunDueHooksBelow();
}

void SceneObject::set_layer(int layer) {
  if (layer < 0 || layer >= Layers::kCount)
    throw ArgumentOutOfRangeError("Layer " + std::to_string(layer) + " of '" + name() + "' is outside 0..31.");
  layer_ = layer;
}

void SceneObject::Attach(const std::shared_ptr<Component>& component) {
  if (!component) throw ArgumentError("Cannot attach a null component to '" + name() + "'.");
  // Run again after a required component is attached, since the answers may have changed by then.
  const auto check = [&] {
    if (destroying() || component->destroying())
      throw InvalidOperationError("Cannot attach a component to '" + name() + "': one of the two has been destroyed.");
    if (component->owner_)
      throw InvalidOperationError("The component " + component->ToString() + " is already attached to an object.");
  };
  check();
  if (const TypeInfo* required = component->required_component(); required && !HasComponent(*required)) {
    if (!required->create)
      throw InvalidOperationError("A " + TypeRegistry::Global().NameOf(*component) + " requires a " + required->name +
                                  " on '" + name() + "'; add one first.");
    // Recursive, so requirements go in first: if A requires B and B requires C, the order becomes
    // C, B, A.
    Attach(std::static_pointer_cast<Component>(required->create()));
    // Its hooks have run, and may have destroyed this object.
    check();
  }
  Insert(component);
  // Runs after Insert, so that the hooks find the component already on its object.
  component->RunDueHooks();
}

void SceneObject::Insert(const std::shared_ptr<Component>& component) {
  component->owner_ = this;
  component->set_name(name());
  components_.push_back(component);
}

// The component must be one of this object's own.
void SceneObject::Remove(Component& component) {
  component.owner_ = nullptr;
  const auto place = std::find_if(components_.begin(), components_.end(),
                                  [&](const auto& candidate) { return candidate.get() == &component; });
  // Handed over before the erase, which drops this list's owning pointer and invalidates the
  // iterator.
  if (world_) world_->ReleaseLater(*place);
  components_.erase(place);
}

bool SceneObject::HasComponent(const TypeInfo& type) const {
  return std::any_of(components_.begin(), components_.end(), [&](const auto& c) { return type.is_instance(*c); });
}

void SceneObject::RunDueHooks() {
  // A copy, because hooks may add and destroy components.
  const auto components = components_;
  for (const auto& component : components) component->RunDueHooks();
}

void SceneObject::RunDueHooksBelow() {
  if (!world_) return;
  // Collected first, because hooks may reshape the hierarchy.
  std::vector<std::shared_ptr<SceneObject>> objects;
  CollectShown(*this, objects);
  for (const auto& object : objects) object->RunDueHooks();
}

void SceneObject::OnDestroyed() {
  const auto components = components_;
  for (const auto& component : components) component->Destroy();
  // Reads the front anew each round, because a destroyed child leaves its parent in its own
  // OnDestroyed.
  while (!transform_->children_.empty()) {
    SceneObject& child = *transform_->children_.front()->owner_;
    // A child whose own hook is destroying this object finishes by itself.
    child.destroying() ? child.transform_->LeaveParent() : child.Destroy();
  }
  transform_->LeaveParent();
  transform_->Destroy();
  // Comes last, so nothing here touches the object once the world has let go of it.
  if (world_) world_->Remove(*this);
}

}  // namespace platform
