// Stored form of fields: how each field type is read from and written to JSON, and the load
// context that resolves references by id once every object of a file exists.
//
// Field types supported here: bool, integers, float, double, std::string,
// std::optional<std::string>, Vector2/3/4, enumerations (stored as their number),
// std::vector of these, Ref<T> (stored as the id of an object or component of the same file,
// or null). Other modules add FieldCodec specialisations for their own records.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/errors.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"

namespace platform {

using Json = nlohmann::ordered_json;

namespace detail {
// The registered name of a C++ type, or its demangled name when it is not registered; used in
// messages about references of the wrong kind.
std::string TypeLabel(const std::type_info& type);
// The same for the type of an object.
std::string ObjectTypeLabel(const Object& object);
}  // namespace detail

// Collects the objects of one file by id and the references to resolve once all exist.
// Messages name the file and the path of the value in it ("objects[0].components[1].fields.
// descText"); readers set the path of the record they read with a Scope.
class LoadContext {
 public:
  explicit LoadContext(std::string file) : file_(std::move(file)) {}

  const std::string& file() const noexcept { return file_; }

  // Sets the path that field names are taken relative to, for the lifetime of the scope.
  class Scope {
   public:
    Scope(LoadContext& context, std::string path) : context_(context), saved_(std::move(context.path_)) {
      context_.path_ = std::move(path);
    }
    ~Scope() { context_.path_ = std::move(saved_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    LoadContext& context_;
    std::string saved_;
  };

  // The full path of `field` under the current scope.
  std::string Path(const std::string& field) const {
    if (path_.empty()) return field;
    if (field.empty()) return path_;
    return path_ + "." + field;
  }

  // Raises DataError "<file>: <path of field>: <reason>".
  [[noreturn]] void Fail(const std::string& field, const std::string& reason) const;
  // The same for a path that is already complete (no scope added).
  [[noreturn]] void FailAt(const std::string& path, const std::string& reason) const;

  // Files without ids (asset files) refuse references instead of deferring them.
  bool references_allowed() const noexcept { return references_allowed_; }
  void set_references_allowed(bool allowed) noexcept { references_allowed_ = allowed; }

  // Records the object stored under `id`; a second object with the same id raises DataError
  // naming both places. `field` is the path of the id, relative to the current scope.
  void AddObject(std::int64_t id, std::shared_ptr<Object> object, const std::string& field);
  std::shared_ptr<Object> FindObject(std::int64_t id) const;

  // Defers setting `target` to the object with `id` until Resolve.
  template <class T>
  void DeferRef(std::int64_t id, Ref<T>& target, const std::string& field) {
    const std::string path = Path(field);
    if (!references_allowed_) FailAt(path, "references by id are not supported in this file");
    pending_.push_back([this, id, &target, path] {
      auto object = FindObject(id);
      if (!object) FailAt(path, "refers to unknown id " + std::to_string(id));
      auto typed = std::dynamic_pointer_cast<T>(object);
      if (!typed)
        FailAt(path, "id " + std::to_string(id) + " is a " + detail::ObjectTypeLabel(*object) + ", not a " +
                         detail::TypeLabel(typeid(T)));
      target = Ref<T>(typed);
    });
  }

  // Defers a check that needs resolved references; checks run after the references deferred
  // before them.
  void Defer(std::function<void()> step) { pending_.push_back(std::move(step)); }

  // Resolves every deferred reference and runs the deferred checks, in order; raises
  // DataError at the first unknown id.
  void Resolve();

 private:
  std::string file_;
  std::string path_;
  bool references_allowed_ = true;
  std::map<std::int64_t, std::pair<std::shared_ptr<Object>, std::string>> objects_;
  std::vector<std::function<void()>> pending_;
};

template <class T, class Enable = void>
struct FieldCodec;

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_enum_v<T>>> {
  static void Read(T& out, const Json& value, LoadContext& context, const std::string& field) {
    if constexpr (std::is_same_v<T, bool>) {
      if (!value.is_boolean()) context.Fail(field, "expected true or false");
      out = value.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
      if (!value.is_number_integer()) context.Fail(field, "expected a whole number");
      out = static_cast<T>(value.get<std::int64_t>());
    } else if constexpr (std::is_integral_v<T>) {
      if (!value.is_number_integer()) context.Fail(field, "expected a whole number");
      const auto wide = value.get<std::int64_t>();
      if (wide < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
          (wide > 0 && static_cast<std::uint64_t>(wide) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
        context.Fail(field, "value " + std::to_string(wide) + " is out of range");
      out = static_cast<T>(wide);
    } else {
      if (!value.is_number()) context.Fail(field, "expected a number");
      out = value.get<T>();
    }
  }
  static Json Write(const T& value) {
    if constexpr (std::is_enum_v<T>) return static_cast<std::int64_t>(value);
    else return value;
  }
};

template <>
struct FieldCodec<std::string> {
  static void Read(std::string& out, const Json& value, LoadContext& context, const std::string& field) {
    if (!value.is_string()) context.Fail(field, "expected a text");
    out = value.get<std::string>();
  }
  static Json Write(const std::string& value) { return value; }
};

template <>
struct FieldCodec<std::optional<std::string>> {
  static void Read(std::optional<std::string>& out, const Json& value, LoadContext& context, const std::string& field) {
    if (value.is_null()) {
      out.reset();
      return;
    }
    if (!value.is_string()) context.Fail(field, "expected a text or null");
    out = value.get<std::string>();
  }
  static Json Write(const std::optional<std::string>& value) { return value ? Json(*value) : Json(nullptr); }
};

template <int N>
struct VectorCodec {
  template <class V>
  static void Read(V& out, const Json& value, LoadContext& context, const std::string& field) {
    if (!value.is_array() || value.size() != N) context.Fail(field, "expected an array of " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i) {
      if (!value[static_cast<std::size_t>(i)].is_number()) context.Fail(field, "expected an array of numbers");
      out[i] = value[static_cast<std::size_t>(i)].template get<float>();
    }
  }
  template <class V>
  static Json Write(const V& value) {
    Json array = Json::array();
    for (int i = 0; i < N; ++i) array.push_back(value[i]);
    return array;
  }
};

template <>
struct FieldCodec<Vector2> : VectorCodec<2> {};
template <>
struct FieldCodec<Vector3> : VectorCodec<3> {};
template <>
struct FieldCodec<Vector4> : VectorCodec<4> {};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(std::vector<T>& out, const Json& value, LoadContext& context, const std::string& field) {
    if (!value.is_array()) context.Fail(field, "expected an array");
    out.clear();
    out.resize(value.size());
    for (std::size_t i = 0; i < value.size(); ++i)
      FieldCodec<T>::Read(out[i], value[i], context, field + "[" + std::to_string(i) + "]");
  }
  static Json Write(const std::vector<T>& value) {
    Json array = Json::array();
    for (const auto& item : value) array.push_back(FieldCodec<T>::Write(item));
    return array;
  }
};

template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(Ref<T>& out, const Json& value, LoadContext& context, const std::string& field) {
    if (value.is_null()) {
      out.reset();
      return;
    }
    if (!value.is_number_integer()) context.Fail(field, "expected an object id or null");
    context.DeferRef(value.get<std::int64_t>(), out, field);
  }
  // References are written by the scene writer, which knows the ids; a bare field writes null.
  static Json Write(const Ref<T>&) { return nullptr; }
};

}  // namespace platform
