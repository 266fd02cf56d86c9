// Base of every engine object (scene objects, components, assets): a name and a destroyed
// flag. Objects are owned through std::shared_ptr; others hold them through Ref<T>.
//
//   auto label = std::make_shared<ui::Text>();
//   platform::Ref<ui::Text> ref = label;
//   if (platform::IsPresent(ref)) ref->set_text("hi");
#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace platform {

// A type that can be stored describes its fields to one of these (storage/type_info.h).
template <class T>
class TypeBuilder;

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object() = default;
  explicit Object(std::string name) : name_(std::move(name)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  const std::string& name() const noexcept { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  // True once Destroy has run; the object may still be allocated while references remain.
  bool destroyed() const noexcept { return destroyed_.load(std::memory_order_acquire); }

  // True from the moment Destroy begins, so also inside the hooks that it runs.
  bool destroying() const noexcept { return destroying_; }

  // Destroys the object once: runs OnDestroyed, then marks it destroyed. Later calls do nothing.
  void Destroy();

  // The text form; by default the name.
  virtual std::string ToString() const { return name_; }

 protected:
  // Raises when the object must not be destroyed now; nothing has changed by then.
  virtual void CheckCanBeDestroyed() const {}
  // Called once by Destroy, before the flag is set; subclasses release what they hold here.
  virtual void OnDestroyed() {}

 private:
  std::string name_;
  std::atomic<bool> destroyed_{false};
  bool destroying_ = false;
};

// True when `object` is a T or of a kind derived from it.
template <class T>
bool IsA(const Object& object) {
  return dynamic_cast<const T*>(&object) != nullptr;
}

}  // namespace platform
