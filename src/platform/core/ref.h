// A non-owning reference to an engine object that tells "never set" from "set, but the
// object is gone or destroyed". Access through -> or * is checked and raises
// NullReferenceError instead of touching a null pointer.
//
//   Ref<SceneObject> loadingUI;           // empty
//   loadingUI = world.Find("Loading");    // set
//   loadingUI->SetActive(true);           // raises NullReferenceError when absent
#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>

#include "platform/core/errors.h"
#include "platform/core/object.h"

namespace platform {

namespace detail {
// `object` is null when the reference is empty or its object has been released.
[[noreturn]] void RaiseAbsent(const std::type_info& type, bool set, const Object* object);
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const std::shared_ptr<U>& object) : object_(object), set_(object != nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : object_(other.weak()), set_(!other.empty()) {}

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
    auto locked = object_.lock();
    if (!locked || locked->destroyed()) detail::RaiseAbsent(typeid(T), set_, locked.get());
    // Ownership stays with the engine; the pointer is valid while the engine keeps the object.
    return locked.get();
  }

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

// A share in the ownership of `object`, which also converts to a Ref; null for an object that
// no shared_ptr owns.
template <class T>
std::shared_ptr<T> Shared(T& object) noexcept {
  return std::static_pointer_cast<T>(object.weak_from_this().lock());
}

}  // namespace platform
