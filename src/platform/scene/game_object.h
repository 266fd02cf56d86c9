// Scene objects: a GameObject has a name, an active flag, a layer, a Transform and
// components. Components get four hooks from the engine: Awake when created (on an active
// object), Start on their first frame, Update every frame, OnDestroy when destroyed.
//
//   auto go = world.CreateGameObject("Loading");
//   auto text = go->AddComponent<ui::Text>();
//   go->SetActive(false);
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"

namespace platform {

class GameObject;
class World;
template <class T>
class TypeBuilder;

class Component : public Object {
 public:
  Component() = default;

  // The object the component sits on; raises NullReferenceError when detached.
  GameObject& gameObject() const;
  Ref<GameObject> game_object_ref() const { return owner_; }

  bool enabled() const noexcept { return enabled_; }
  void set_enabled(bool enabled) noexcept { enabled_ = enabled; }
  // Enabled and on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  std::string ToString() const override;

  static void Describe(TypeBuilder<Component>& type);

 protected:
  // Engine hooks; the engine calls them, nothing else does.
  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDestroy() {}

  void OnDestroyed() override;

 private:
  friend class GameObject;
  friend class World;

  std::weak_ptr<GameObject> owner_weak() const { return owner_.weak(); }

  Ref<GameObject> owner_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
};

// Position, rotation and scale relative to a parent transform.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  GameObject& gameObject() const noexcept { return *owner_; }

  Transform* parent() const noexcept { return parent_; }
  // Re-parents this transform (null: to the root); keeps the local values.
  void SetParent(Transform* parent);
  const std::vector<Transform*>& children() const noexcept { return children_; }

  Vector3 localPosition{0.f};
  Quaternion localRotation{1.f, 0.f, 0.f, 0.f};
  Vector3 localScale{1.f};

  Matrix4x4 localToWorldMatrix() const;
  Vector3 position() const;
  void SetPosition(const Vector3& world_position);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& world_rotation);
  Vector3 forward() const;
  Vector3 up() const;
  Vector3 right() const;

 private:
  friend class GameObject;
  void DetachFromParent();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  Transform& transform() noexcept { return transform_; }
  const Transform& transform() const noexcept { return transform_; }

  bool activeSelf() const noexcept { return active_; }
  // Active itself and every parent active.
  bool activeInHierarchy() const;
  void SetActive(bool active);

  int layer() const noexcept { return layer_; }
  void set_layer(int layer);

  // The world the object lives in; null for an object made outside any world.
  World* world() const noexcept { return world_; }

  // Adds a component: it is attached, then, when the object is active in a world, awoken at
  // once; its first-frame hook runs in the next frame's start phase.
  template <class T>
  std::shared_ptr<T> AddComponent() {
    auto component = std::make_shared<T>();
    Attach(component);
    return component;
  }
  void Attach(const std::shared_ptr<Component>& component);

  // The first component of type T (or derived), or null.
  template <class T>
  std::shared_ptr<T> GetComponent() const {
    for (const auto& c : components_)
      if (auto typed = std::dynamic_pointer_cast<T>(c); typed && !typed->destroyed()) return typed;
    return nullptr;
  }
  // The first component of type T on this object or its children, depth first.
  template <class T>
  std::shared_ptr<T> GetComponentInChildren() const {
    if (auto own = GetComponent<T>()) return own;
    for (const Transform* child : transform_.children())
      if (auto found = child->gameObject().GetComponentInChildren<T>()) return found;
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& components() const noexcept { return components_; }

  std::shared_ptr<GameObject> shared() { return std::static_pointer_cast<GameObject>(shared_from_this()); }

  static void Describe(TypeBuilder<GameObject>& type);

 protected:
  // Destroys the components and then the children.
  void OnDestroyed() override;

 private:
  friend class World;
  friend class Component;
  void RemoveComponent(const Component& component);

  Transform transform_;
  std::vector<std::shared_ptr<Component>> components_;
  World* world_ = nullptr;
  bool active_ = true;
  int layer_ = 0;
};

}  // namespace platform
