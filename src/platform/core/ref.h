// A non-owning reference to an engine object that tells "never set" from "set, but the
// object is gone or destroyed". Access through -> or * is checked and raises
// NullReferenceError instead of touching a null pointer.
//
//   Ref<GameObject> loadingUI;            // empty
//   loadingUI = scene.Find("Loading");    // set
//   loadingUI->SetActive(true);           // raises NullReferenceError when absent
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/errors.h"
#include "platform/core/object.h"

namespace platform {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(const std::shared_ptr<T>& object)  // NOLINT(google-explicit-constructor)
      : object_(object), set_(object != nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other)  // NOLINT(google-explicit-constructor)
      : object_(other.weak()), set_(!other.empty()) {}

  // Never set, or set to null.
  bool empty() const noexcept { return !set_; }
  // Set, but the object has been released or destroyed.
  bool destroyed() const noexcept {
    if (!set_) return false;
    auto locked = object_.lock();
    return !locked || locked->destroyed();
  }

  // The object while it is allocated (destroyed or not); null otherwise.
  std::shared_ptr<T> lock() const noexcept { return object_.lock(); }
  const std::weak_ptr<T>& weak() const noexcept { return object_; }

  // Checked access: empty, released or destroyed objects raise NullReferenceError.
  T& operator*() const { return *Checked(); }
  T* operator->() const { return Checked(); }

  void reset() noexcept {
    object_.reset();
    set_ = false;
  }

  friend bool operator==(const Ref& a, const Ref& b) noexcept {
    return a.set_ == b.set_ && !a.object_.owner_before(b.object_) && !b.object_.owner_before(a.object_);
  }

 private:
  T* Checked() const {
    if (!set_) throw NullReferenceError();
    auto locked = object_.lock();
    if (!locked) throw NullReferenceError("The object of type " + TypeLabel() + " has been released.");
    if (locked->destroyed())
      throw NullReferenceError("The object '" + locked->name() + "' has been destroyed but is still accessed.");
    // Ownership stays with the engine; the pointer is valid while the engine keeps the object.
    return locked.get();
  }
  static std::string TypeLabel() { return typeid(T).name(); }

  std::weak_ptr<T> object_;
  bool set_ = false;
};

// The one presence test: absent when never set, released, or destroyed.
template <class T>
bool IsPresent(const Ref<T>& ref) noexcept {
  return !ref.empty() && !ref.destroyed();
}

template <class T>
bool IsPresent(const std::shared_ptr<T>& object) noexcept {
  return object != nullptr && !object->destroyed();
}

// Cast between references; empty when the object is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
  return Ref<U>(std::dynamic_pointer_cast<U>(ref.lock()));
}

}  // namespace platform
