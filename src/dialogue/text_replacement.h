// Plain-text replacement in a dialogue's texts, and the entry of the manager's map that asks for one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/core/object.h"

namespace Chatterloom {

struct TextReplacement {
  std::optional<std::string> key;
  std::optional<std::string> value;

  static void Describe(platform::TypeBuilder<TextReplacement>& type);
};

// In bytes. Entries that feed each other can double a text each, so a small map could fill the memory.
inline constexpr std::size_t kMaxReplacedTextSize = 1 << 20;

// Replaces every occurrence of `key`, from left to right and without looking at inserted text again.
// An empty or absent key changes nothing, and an absent value removes. Comparing bytes is exact for
// UTF-8, where no character begins inside another. Raises InvalidOperationError when the text would
// grow beyond kMaxReplacedTextSize.
void ReplaceAll(std::string& text, const std::optional<std::string>& key, const std::optional<std::string>& value);

}  // namespace Chatterloom
