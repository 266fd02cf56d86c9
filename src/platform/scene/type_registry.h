// The type registry: every component and data-asset kind that can be stored in a scene or an
// asset file registers here under its full name, with its stored fields in declaration order
// and the public operations that stored listeners (such as a button's) may call by name.
//
//   // in the class:  static void Describe(platform::TypeBuilder<Main>& type);
//   // in its .cpp:
//   TOVRA_REGISTER_TYPE(Main, "Main");
//   void Main::Describe(platform::TypeBuilder<Main>& type) {
//     type.Field("descText", &Main::descText).Method("OpenUrl", &Main::OpenUrl);
//   }
#pragma once

#include <functional>
#include <string_view>
#include <type_traits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/errors.h"
#include "platform/core/object.h"
#include "platform/scene/serialize.h"

namespace platform {

class Component;
class Asset;
class TypeRegistry;

struct FieldInfo {
  std::string name;
  // Reads the stored value into the object; references are resolved later by the context.
  // `path` names the field in error messages, relative to the context's scope: with the scope
  // "objects[0].components[1].fields" and path "text", a message names
  // "objects[0].components[1].fields.text".
  std::function<void(Object&, const Json&, LoadContext&, const std::string& path)> read;
  // Writes the object's value in stored form.
  std::function<Json(const Object&)> write;
};

struct MethodBinding {
  std::string name;
  std::function<void(Object&)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index type{typeid(void)};
  // Resolved through the registry when used, so registration order across files does not matter.
  std::type_index base_type{typeid(void)};
  bool is_component = false;
  bool is_asset = false;
  std::function<std::shared_ptr<Object>()> create;
  std::function<bool(const Object&)> is_instance;
  std::vector<FieldInfo> fields;  // own fields, declaration order; base fields come first when read
  std::vector<MethodBinding> methods;

  // The registry that holds the type (set when added); bases are looked up there.
  const TypeRegistry* registry = nullptr;

  // Field or method of this type or its bases; null when there is none.
  const FieldInfo* FindField(std::string_view field) const;
  const MethodBinding* FindMethod(std::string_view method) const;
  // Every stored field, base fields first, each type's in declaration order.
  std::vector<const FieldInfo*> AllFields() const;
  bool IsSameOrDerivedFrom(const TypeInfo& other) const;
  // The registered base type; null when there is none.
  const TypeInfo* base() const;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class Member>
  TypeBuilder& Field(std::string name, Member T::*member) {
    info_.fields.push_back(FieldInfo{
        name,
        [member](Object& object, const Json& value, LoadContext& context, const std::string& path) {
          FieldCodec<Member>::Read(static_cast<T&>(object).*member, value, context, path);
        },
        [member](const Object& object) { return FieldCodec<Member>::Write(static_cast<const T&>(object).*member); }});
    return *this;
  }

  // A stored field read and written through accessors, for values that must stay consistent
  // (a slider's value within its range). `get` is called on a const T&, `set` with (T&, value);
  // member function pointers and lambdas both fit.
  template <class Get, class Set>
  TypeBuilder& Property(std::string name, Get get, Set set) {
    using Value = std::remove_cvref_t<std::invoke_result_t<Get, const T&>>;
    info_.fields.push_back(FieldInfo{
        name,
        [set](Object& object, const Json& value, LoadContext& context, const std::string& path) {
          Value read{};
          FieldCodec<Value>::Read(read, value, context, path);
          std::invoke(set, static_cast<T&>(object), std::move(read));
        },
        [get](const Object& object) { return FieldCodec<Value>::Write(std::invoke(get, static_cast<const T&>(object))); }});
    return *this;
  }

  // Stored files may not create the type itself (a base such as Component).
  TypeBuilder& Abstract() {
    info_.create = nullptr;
    return *this;
  }

  TypeBuilder& Method(std::string name, void (T::*method)()) {
    info_.methods.push_back(MethodBinding{std::move(name), [method](Object& object) { (static_cast<T&>(object).*method)(); }});
    return *this;
  }

  template <class Base>
  TypeBuilder& BaseType();

 private:
  TypeInfo& info_;
};

class TypeRegistry {
 public:
  static TypeRegistry& Global();

  // Registers T under `name`; `describe` adds its fields and methods. A second
  // registration of the same name, or of the same C++ type, raises InvalidOperationError.
  // Components and assets have Component or Asset as their base unless `describe` names another.
  template <class T>
  const TypeInfo& Register(std::string name, void (*describe)(TypeBuilder<T>&) = nullptr);

  // By full name; null when unknown.
  const TypeInfo* Find(std::string_view name) const;
  // By C++ type; raises InvalidOperationError when T was never registered.
  template <class T>
  const TypeInfo& Get() const {
    return Get(std::type_index(typeid(T)));
  }
  const TypeInfo& Get(std::type_index type) const;
  // The most derived registered type of an object; null when none fits.
  const TypeInfo* TypeOf(const Object& object) const;

 private:
  TypeInfo& Add(std::unique_ptr<TypeInfo> info);
  const TypeInfo* FindByType(std::type_index type) const;  // caller holds the lock

  mutable std::mutex mutex_;
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> by_name_;
  std::map<std::type_index, TypeInfo*> by_type_;
};

template <class T>
const TypeInfo& TypeRegistry::Register(std::string name, void (*describe)(TypeBuilder<T>&)) {
  auto info = std::make_unique<TypeInfo>();
  info->name = std::move(name);
  info->type = std::type_index(typeid(T));
  info->is_component = std::is_base_of_v<Component, T>;
  info->is_asset = std::is_base_of_v<Asset, T>;
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    info->create = [] { return std::static_pointer_cast<Object>(std::make_shared<T>()); };
  }
  info->is_instance = [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; };
  if constexpr (std::is_base_of_v<Component, T> && !std::is_same_v<Component, T>) {
    info->base_type = std::type_index(typeid(Component));
  } else if constexpr (std::is_base_of_v<Asset, T> && !std::is_same_v<Asset, T>) {
    info->base_type = std::type_index(typeid(Asset));
  }
  // Described before it is added, so lookups from other threads never see a half-built type.
  if (describe) {
    TypeBuilder<T> builder(*info);
    describe(builder);
  }
  return Add(std::move(info));
}

template <class T>
template <class Base>
TypeBuilder<T>& TypeBuilder<T>::BaseType() {
  static_assert(std::is_base_of_v<Base, T>);
  info_.base_type = std::type_index(typeid(Base));
  return *this;
}

// Registers a type at load time of the library, from its .cpp file.
#define TOVRA_REGISTER_CONCAT_(a, b) a##b
#define TOVRA_REGISTER_NAME_(line) TOVRA_REGISTER_CONCAT_(tovra_registered_type_, line)
#define TOVRA_REGISTER_TYPE(Type, Name)                                  \
  [[maybe_unused]] static const ::platform::TypeInfo& TOVRA_REGISTER_NAME_(__LINE__) = \
      ::platform::TypeRegistry::Global().Register<Type>(Name, &Type::Describe)

}  // namespace platform
