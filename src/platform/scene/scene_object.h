// A scene object: a name, an active flag, a layer, a transform and components.
//
//   auto label = world.CreateObject("Loading");
//   auto text = label->AddComponent<ui::Text>();
//   label->SetActive(false);
//   label->Destroy();   // its components, then its children
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace platform {

class World;

class SceneObject final : public Object {
 public:
  explicit SceneObject(std::string name = "Object");
  ~SceneObject() override;

  Transform& transform() const noexcept { return *transform_; }

  // The object's own flag.
  bool active() const noexcept { return active_; }
  // Active itself and every parent active.
  bool active_in_hierarchy() const noexcept;
  void SetActive(bool active);

  int layer() const noexcept { return layer_; }
  void set_layer(int layer);

  // Null for an object made outside any world, whose components get no hooks.
  World* world() const noexcept { return world_; }

  // The component's creation hook runs at once when the object is active in a world. To set its
  // fields before that, make it first and Attach it.
  template <class T>
  std::shared_ptr<T> AddComponent() {
    auto component = std::make_shared<T>();
    Attach(component);
    return component;
  }
  void Attach(const std::shared_ptr<Component>& component);
  const std::vector<std::shared_ptr<Component>>& components() const noexcept { return components_; }

  // The lookups give the first component that is a T, enabled and active or not, or null.
  template <class T>
  std::shared_ptr<T> FindComponent() const {
    for (const auto& component : components_)
      if (IsA<T>(*component)) return std::static_pointer_cast<T>(component);
    return nullptr;
  }
  // On this object, or else below it, depth first.
  template <class T>
  std::shared_ptr<T> FindComponentBelow() const {
    if (auto own = FindComponent<T>()) return own;
    for (const Transform* child : transform_->children())
      if (auto found = child->scene_object().FindComponentBelow<T>()) return found;
    return nullptr;
  }
  // On this object, or else on its nearest parent that has one.
  template <class T>
  std::shared_ptr<T> FindComponentAbove() const {
    for (const Transform* up = transform_.get(); up; up = up->parent())
      if (auto found = up->scene_object().FindComponent<T>()) return found;
    return nullptr;
  }
  // In the object's branch: on it or below it, or else on a parent. Never on an object beside it.
  template <class T>
  std::shared_ptr<T> FindComponentInBranch() const {
    auto below = FindComponentBelow<T>();
    return below ? below : FindComponentAbove<T>();
  }

  static void Describe(TypeBuilder<SceneObject>& type);

 private:
  friend class Component;
  friend class SceneReader;
  friend class Transform;
  friend class World;

  void OnDestroyed() override;
  // Takes the component in without looking at what it requires and without running a hook.
  void Insert(const std::shared_ptr<Component>& component);
  void Remove(Component& component);
  bool HasComponent(const TypeInfo& type) const;
  void RunDueHooks();
  void RunDueHooksBelow();

  const std::shared_ptr<Transform> transform_;
  std::vector<std::shared_ptr<Component>> components_;
  World* world_ = nullptr;
  std::list<std::shared_ptr<SceneObject>>::iterator place_in_world_;
  bool active_ = true;
  int layer_ = 0;
};

}  // namespace platform
