// How a type describes its stored fields, once, for reading and for writing. Components, assets
// and the plain records nested in them all do it the same way:
//
//   struct Reply {
//     std::optional<std::string> text;
//     static void Describe(platform::TypeBuilder<Reply>& type) { type.Field("text", &Reply::text); }
//   };
//
// A record is stored as an object of its fields, whether it is held inline, in a list or through
// a std::shared_ptr (null when there is none). Fields are read and written in the order described;
// one that the file leaves out keeps its default, and an unknown one is an error.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/errors.h"
#include "platform/core/object.h"
#include "platform/core/type_name.h"
#include "platform/storage/field_codec.h"

namespace platform {

// `instance` is an Object* for engine objects, so that a base's fields serve its derived types,
// and points at the record itself otherwise.
struct FieldInfo {
  std::string name;
  std::function<void(const ValueReader&, void* instance)> read;
  std::function<void(const ValueWriter&, const void* instance)> write;
};

struct MethodBinding {
  std::string name;
  std::function<void(Object&)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index type{typeid(void)};
  std::vector<std::type_index> bases;
  // Engine objects only; `create` is null for a type that files may not make.
  std::shared_ptr<Object> (*create)() = nullptr;
  bool (*is_instance)(const Object&) = nullptr;
  // The bases' first.
  std::vector<FieldInfo> fields;
  std::vector<MethodBinding> methods;

  // Null when there is none.
  const FieldInfo* FindField(std::string_view field) const;
  const MethodBinding* FindMethod(std::string_view method) const;
  bool IsSameOrDerivedFrom(std::type_index other) const;

  void ReadFields(const ValueReader& in, Object& object) const { ReadErased(in, &object); }
  void WriteFields(const ValueWriter& out, const Object& object) const { WriteErased(out, &object); }
  void ReadErased(const ValueReader& in, void* instance) const;
  void WriteErased(const ValueWriter& out, const void* instance) const;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // Takes over the stored fields and the methods of a base class; comes before the type's own.
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T> && std::is_base_of_v<Object, B>);
    const auto create = info_.create;
    TypeBuilder<B> base(info_);
    B::Describe(base);
    info_.create = create;
    info_.bases.emplace_back(typeid(B));
    return *this;
  }

  template <class Member, class Owner>
  TypeBuilder& Field(std::string name, Member Owner::*member) {
    return Field(std::move(name), member, [](const Member&) {});
  }

  // `check` sees the value that was read and refuses it by raising ArgumentError, whose text
  // becomes the reason in an error that names the file and the field.
  template <class Member, class Owner, class Check>
  TypeBuilder& Field(std::string name, Member Owner::*member, Check check) {
    return Custom(
        std::move(name),
        [member, check](const ValueReader& in, T& self) {
          ReadValue(in, self.*member);
          check(self.*member);
        },
        [member](const ValueWriter& out, const T& self) { WriteValue(out, self.*member); });
  }

  // A field behind accessors; `set` may refuse the value as a `check` does. Member function
  // pointers and lambdas both fit.
  template <class Get, class Set>
  TypeBuilder& Property(std::string name, Get get, Set set) {
    return Custom(
        std::move(name),
        [set](const ValueReader& in, T& self) {
          std::remove_cvref_t<std::invoke_result_t<Get, const T&>> value{};
          ReadValue(in, value);
          std::invoke(set, self, std::move(value));
        },
        [get](const ValueWriter& out, const T& self) { WriteValue(out, std::invoke(get, self)); });
  }

  // A field that is read and written by hand: read(in, self) and write(out, self).
  template <class Read, class Write>
  TypeBuilder& Custom(std::string name, Read read, Write write) {
    using Root = std::conditional_t<std::is_base_of_v<Object, T>, Object, T>;
    info_.fields.push_back(
        {std::move(name),
         [read](const ValueReader& in, void* instance) { read(in, static_cast<T&>(*static_cast<Root*>(instance))); },
         [write](const ValueWriter& out, const void* instance) {
           write(out, static_cast<const T&>(*static_cast<const Root*>(instance)));
         }});
    return *this;
  }

  // Files may make the types derived from this one, but not the type itself.
  TypeBuilder& Abstract() {
    info_.create = nullptr;
    return *this;
  }

  // An operation that stored listeners, such as a button's, may call by name.
  template <class Operation>
  TypeBuilder& Method(std::string name, Operation operation) {
    info_.methods.push_back({std::move(name), [operation](Object& self) { (static_cast<T&>(self).*operation)(); }});
    return *this;
  }

 private:
  TypeInfo& info_;
};

template <class T>
concept StoredRecord = !std::is_base_of_v<Object, T> && requires(TypeBuilder<T> & type) {
  T::Describe(type);
};

template <StoredRecord T>
struct FieldCodec<T> {
  static void Read(const ValueReader& in, T& value) { Info().ReadErased(in, &value); }
  static void Write(const ValueWriter& out, const T& value) { Info().WriteErased(out, &value); }

 private:
  static const TypeInfo& Info() {
    static const TypeInfo info = [] {
      TypeInfo described;
      described.name = CppTypeName(typeid(T));
      TypeBuilder<T> builder(described);
      T::Describe(builder);
      return described;
    }();
    return info;
  }
};

template <StoredRecord T>
struct FieldCodec<std::shared_ptr<T>> {
  static void Read(const ValueReader& in, std::shared_ptr<T>& value) {
    value = in.is_null() ? nullptr : std::make_shared<T>();
    if (value) ReadValue(in, *value);
  }
  static void Write(const ValueWriter& out, const std::shared_ptr<T>& value) {
    value ? WriteValue(out, *value) : out.SetNull();
  }
};

}  // namespace platform
