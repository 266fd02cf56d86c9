// Every kind of engine object that a file can name registers here under its full name.
//
//   // in the class:  static void Describe(platform::TypeBuilder<Main>& type);
//   // in its .cpp:
//   TOVRA_REGISTER_TYPE(Main, "Main");
//   void Main::Describe(platform::TypeBuilder<Main>& type) {
//     type.Field("descText", &Main::descText).Method("OpenUrl", &Main::OpenUrl);
//   }
//
// Safe on any thread: a code module registers its types on the worker that loads it.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/storage/type_info.h"

namespace platform {

class TypeRegistry {
 public:
  static TypeRegistry& Global();

  // A second registration of the same name, or of the same C++ type, raises InvalidOperationError.
  // A root class that names itself `Family` counts as a base of every type derived from it.
  template <class T>
  const TypeInfo& Register(std::string name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = typeid(T);
    info->is_instance = &IsA<T>;
    if constexpr (std::is_default_constructible_v<T>)
      info->create = []() -> std::shared_ptr<Object> { return std::make_shared<T>(); };
    if constexpr (requires { typename T::Family; })
      if (!std::is_same_v<T, typename T::Family>) info->bases.emplace_back(typeid(typename T::Family));
    TypeBuilder<T> builder(*info);
    T::Describe(builder);
    return Add(std::move(info));
  }

  // By full name; null when unknown.
  const TypeInfo* Find(std::string_view name) const;
  // By C++ type; raises InvalidOperationError when it was never registered.
  template <class T>
  const TypeInfo& Get() const {
    return Get(typeid(T));
  }
  const TypeInfo& Get(std::type_index type) const;
  // The most derived registered type of an object; null when none fits.
  const TypeInfo* TypeOf(const Object& object) const;

  // For messages: the registered name, or else the C++ one.
  std::string NameOf(std::type_index type) const;
  std::string NameOf(const Object& object) const;

  // The type that the "type" key of a stored object names. Raises DataError unless files may make
  // it and it derives from `family`, which `noun` names in the message.
  const TypeInfo& ReadType(const ValueReader& object, std::type_index family, const std::string& noun) const;

 private:
  const TypeInfo& Add(std::unique_ptr<TypeInfo> info);
  const TypeInfo* FindByType(std::type_index type) const;

  mutable std::mutex mutex_;
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> by_name_;
  std::map<std::type_index, const TypeInfo*> by_type_;
};

#define TOVRA_CONCAT_(a, b) a##b
#define TOVRA_LINE_NAME_(prefix, line) TOVRA_CONCAT_(prefix, line)
// Registers a type when its library is loaded, from its .cpp file.
#define TOVRA_REGISTER_TYPE(Type, Name)                                                         \
  [[maybe_unused]] static const ::platform::TypeInfo& TOVRA_LINE_NAME_(tovra_type_, __LINE__) = \
      ::platform::TypeRegistry::Global().Register<Type>(Name)

}  // namespace platform
