// The stored form of each kind of field.
//
//   bool, whole numbers, float, double, std::string   as themselves
//   enumerations                                      as their number
//   Vector2, Vector3, Vector4                         [x, y, ...]
//   Quaternion                                        [w, x, y, z]
//   std::vector<T>                                    an array
//   std::optional<T>                                  null when absent, which differs from "" or []
//   Ref<T>                                            an id of this file, another asset's key, or null
//   records, also through std::shared_ptr             an object (see type_info.h)
//
// A type with a form of its own adds a specialisation with the same two functions.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/storage/value.h"

namespace platform {

template <class T>
struct FieldCodec;

template <class T>
void ReadValue(const ValueReader& in, T& value) {
  FieldCodec<T>::Read(in, value);
}

template <class T>
void WriteValue(const ValueWriter& out, const T& value) {
  FieldCodec<T>::Write(out, value);
}

// Leaves `value` at its default when the object has no such key.
template <class T>
void ReadMemberIfGiven(const ValueReader& object, std::string_view key, T& value) {
  if (const auto member = object.FindMember(key)) ReadValue(*member, value);
}

template <>
struct FieldCodec<bool> {
  static void Read(const ValueReader& in, bool& value) { value = in.AsBool(); }
  static void Write(const ValueWriter& out, bool value) { out.SetBool(value); }
};

template <class T>
requires std::is_integral_v<T>
struct FieldCodec<T> {
  static constexpr std::int64_t kMax = std::numeric_limits<T>::digits > 63
                                           ? INT64_MAX
                                           : static_cast<std::int64_t>(std::numeric_limits<T>::max());
  static void Read(const ValueReader& in, T& value) {
    value = static_cast<T>(in.AsInteger(std::numeric_limits<T>::min(), kMax));
  }
  static void Write(const ValueWriter& out, T value) {
    if (value > static_cast<T>(kMax)) out.Fail("value " + std::to_string(value) + " is too large to be stored");
    out.SetInteger(static_cast<std::int64_t>(value));
  }
};

template <class T>
requires std::is_enum_v<T>
struct FieldCodec<T> {
  using Number = std::underlying_type_t<T>;
  static void Read(const ValueReader& in, T& value) {
    Number number{};
    ReadValue(in, number);
    value = static_cast<T>(number);
  }
  static void Write(const ValueWriter& out, T value) { WriteValue(out, static_cast<Number>(value)); }
};

template <>
struct FieldCodec<float> {
  static void Read(const ValueReader& in, float& value) { value = in.AsFloat(); }
  static void Write(const ValueWriter& out, float value) { out.SetFloat(value); }
};

template <>
struct FieldCodec<double> {
  static void Read(const ValueReader& in, double& value) { value = in.AsDouble(); }
  static void Write(const ValueWriter& out, double value) { out.SetDouble(value); }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const ValueReader& in, std::string& value) { value = in.AsText(); }
  static void Write(const ValueWriter& out, const std::string& value) { out.SetText(value); }
};

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float>> {
  static void Read(const ValueReader& in, glm::vec<N, float>& value) {
    float numbers[N];
    in.AsFloats(numbers, N);
    for (glm::length_t i = 0; i < N; ++i) value[i] = numbers[i];
  }
  static void Write(const ValueWriter& out, const glm::vec<N, float>& value) {
    out.SetArray();
    for (glm::length_t i = 0; i < N; ++i) out.Append().SetFloat(value[i]);
  }
};

// A rotation written with few digits is brought to length 1; one of length 0 is refused.
template <>
struct FieldCodec<Quaternion> {
  static void Read(const ValueReader& in, Quaternion& value);
  static void Write(const ValueWriter& out, const Quaternion& value);
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const ValueReader& in, std::vector<T>& value) {
    std::vector<T> read(in.ArraySize());
    for (std::size_t i = 0; i < read.size(); ++i) ReadValue(in.Element(i), read[i]);
    value = std::move(read);
  }
  static void Write(const ValueWriter& out, const std::vector<T>& value) {
    out.SetArray();
    for (const T& element : value) WriteValue(out.Append(), element);
  }
};

template <class T>
struct FieldCodec<std::optional<T>> {
  static void Read(const ValueReader& in, std::optional<T>& value) {
    value.reset();
    if (!in.is_null()) ReadValue(in, value.emplace());
  }
  static void Write(const ValueWriter& out, const std::optional<T>& value) {
    value ? WriteValue(out, *value) : out.SetNull();
  }
};

template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(const ValueReader& in, Ref<T>& value) {
    value = std::static_pointer_cast<T>(in.AsReference(&IsA<T>, typeid(T)));
  }
  static void Write(const ValueWriter& out, const Ref<T>& value) {
    value.empty() ? out.SetNull() : out.SetReference(value.lock().get());
  }
};

}  // namespace platform
