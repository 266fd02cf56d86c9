// Text forms used throughout the host: "{0}" placeholder formatting, the general form of a
// single-precision number, and half-to-even rounding.
//
//   platform::Format("v.{0}.{1}.{2}", 2, 5, 13)   // "v.2.5.13"
//   platform::FloatToText(15.000001f)             // "15"
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

// General numeric form of a float: at most 7 significant digits, no trailing zeros, no
// separator for whole numbers, exponent form for very large or small magnitudes.
std::string FloatToText(float value);

// Nearest whole number, an exact half going to the even neighbour.
double RoundHalfEven(double value);

// Enumerations opt into their name text by an EnumName(E) overload found by lookup.
template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T v) {
  { EnumName(v) } -> std::convertible_to<std::string_view>;
};

template <class T>
std::string ToText(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "true" : "false";
  } else if constexpr (std::is_same_v<T, float>) {
    return FloatToText(value);
  } else if constexpr (std::is_integral_v<T>) {
    return std::to_string(value);
  } else if constexpr (NamedEnum<T>) {
    return std::string(EnumName(value));
  } else if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else {
    return value.ToString();
  }
}

template <class T>
std::string ToText(const std::optional<T>& value) {
  return value ? ToText(*value) : std::string();
}

// Replaces {0}, {1}, ... by the given texts; "{{" and "}}" stand for braces. A placeholder
// without an argument, or an unbalanced brace, raises an ArgumentError naming the pattern.
std::string FormatTexts(std::string_view pattern, const std::vector<std::string>& args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  return FormatTexts(pattern, std::vector<std::string>{ToText(args)...});
}

}  // namespace platform
