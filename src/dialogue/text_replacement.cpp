#include "dialogue/text_replacement.h"

#include <string_view>

#include "platform/core/text.h"
#include "platform/storage/type_info.h"

namespace Chatterloom {

namespace {

std::size_t CountFrom(std::size_t match, std::string_view text, std::string_view key) {
  std::size_t count = 0;
  for (; match != std::string_view::npos; match = text.find(key, match + key.size())) ++count;
  return count;
}

std::string Rebuilt(std::string_view rest, std::string_view key, std::string_view inserted) {
  std::string result;
  for (std::size_t match; (match = rest.find(key)) != std::string_view::npos; rest.remove_prefix(match + key.size()))
    result.append(rest.substr(0, match)).append(inserted);
  return result.append(rest);
}

}  // namespace

void TextReplacement::Describe(platform::TypeBuilder<TextReplacement>& type) {
  type.Field("key", &TextReplacement::key).Field("value", &TextReplacement::value);
}

void detail::ReplaceFrom(std::size_t first, std::string& text, std::string_view key, std::string_view inserted) {
  const std::size_t count = CountFrom(first, text, key);
  const std::size_t new_size = text.size() - count * key.size() + count * inserted.size();
  if (new_size > text.size() && new_size > kMaxReplacedTextSize)
    throw platform::InvalidOperationError(
        platform::Format("Replacing '{0}' makes a dialogue text longer than {1} bytes.", key, kMaxReplacedTextSize));
  // In place for the usual single match; with many, that would move the rest of the text each time.
  if (count == 1)
    text.replace(first, key.size(), inserted);
  else
    text = Rebuilt(text, key, inserted);
}

}  // namespace Chatterloom
