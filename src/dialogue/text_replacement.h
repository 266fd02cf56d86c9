// Plain-text replacement in a dialogue's texts, and the entry of the manager's map that asks for one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/object.h"

namespace Chatterloom {

struct TextReplacement {
  std::optional<std::string> key;
  std::optional<std::string> value;

  static void Describe(platform::TypeBuilder<TextReplacement>& type);
};

namespace detail {
// `first` is the place of the first match.
void ReplaceFrom(std::size_t first, std::string& text, std::string_view key, std::string_view inserted);
}  // namespace detail

// Replaces every occurrence of `key`, from left to right and without looking at inserted text again.
// An empty or absent key changes nothing, and an absent value removes. Comparing bytes is exact for
// UTF-8, where no character begins inside another.
inline void ReplaceAll(std::string& text, const std::optional<std::string>& key,
                       const std::optional<std::string>& value) {
  if (!key || key->empty()) return;
  // Most keys are not in most texts, so the search alone is inline.
  const std::size_t first = std::string_view(text).find(*key);
  if (first != std::string_view::npos) detail::ReplaceFrom(first, text, *key, value ? *value : std::string_view());
}

}  // namespace Chatterloom
