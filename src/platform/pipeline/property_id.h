// The names that shaders go by, as numbers that are cheap to compare. The same name gives the same
// id for the life of the process. Safe on any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// A shader value or a temporary target.
using PropertyId = std::int32_t;

PropertyId PropertyIdOf(std::string_view name);
// For messages and stored forms. Raises ArgumentError for a number that is no id.
std::string PropertyName(PropertyId id);

// Selects, in each shader, the pass that bears the same tag.
class PassTag {
 public:
  explicit PassTag(std::string_view name = "") : id_(PropertyIdOf(name)) {}

  std::string name() const { return PropertyName(id_); }
  friend bool operator==(PassTag, PassTag) = default;

 private:
  PropertyId id_;
};

}  // namespace platform
