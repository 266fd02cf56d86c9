#include "dialogue/text_replacement.h"

#include <string_view>

#include "platform/storage/type_info.h"

namespace Chatterloom {

namespace {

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
  // In place for the usual single match; with many, that would move the rest of the text each time.
  if (text.find(key, first + key.size()) == std::string::npos)
    text.replace(first, key.size(), inserted);
  else
    text = Rebuilt(text, key, inserted);
}

}  // namespace Chatterloom
