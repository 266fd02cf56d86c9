// The base of everything that sits on a scene object. The world calls its hooks:
//
//   OnCreate      once, as soon as it is on an object that is active in a world, enabled or not
//   OnEnable      each time it starts running: enabled, on an object active in the hierarchy
//   OnFirstFrame  once, in the start phase of the first later frame in which it is running
//   OnFrame       in every update phase after that while it is running, in first-frame order
//   OnDisable     each time it stops running, also on the way to being destroyed
//   OnDestroy     when it is destroyed, if OnCreate ran
//
// A hook that raises is logged as an unhandled exception and the others still run. A hook may add,
// disable or destroy anything, its own object included.
#pragma once

#include <memory>
#include <string>

#include "platform/core/object.h"
#include "platform/core/ref.h"

namespace platform {

class SceneObject;
class Transform;
struct TypeInfo;

class Component : public Object {
 public:
  using Family = Component;

  // The object the component sits on, and its transform; both raise NullReferenceError when the
  // component is on none or has been destroyed.
  SceneObject& scene_object() const;
  Transform& transform() const;

  bool enabled() const noexcept { return enabled_; }
  void set_enabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool running() const noexcept;
  // Its first frame has come.
  bool started() const noexcept { return started_; }

  // The kind of component that must be on the same object, or null. Adding this component adds a
  // missing one first, a scene file without it is refused, and it cannot be destroyed on its own
  // while this one needs it.
  virtual const TypeInfo* required_component() const { return nullptr; }

  std::string ToString() const override;

  static void Describe(TypeBuilder<Component>& type);

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class SceneObject;
  friend class World;

  void CheckCanBeDestroyed() const final;
  void OnDestroyed() final;
  // Runs the hooks that a change of the component's or its object's state has made due.
  void RunDueHooks();

  // Cleared by the object when the two part.
  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  // OnEnable ran last, rather than OnDisable.
  bool told_running_ = false;
};

}  // namespace platform
