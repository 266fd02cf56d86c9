#include "dialogue/text_replacement.h"

#include <string_view>

#include "platform/core/text.h"
#include "platform/storage/type_info.h"

namespace Chatterloom {

void TextReplacement::Describe(platform::TypeBuilder<TextReplacement>& type) {
  type.Field("key", &TextReplacement::key).Field("value", &TextReplacement::value);
}

void ReplaceAll(std::string& text, const std::optional<std::string>& key, const std::optional<std::string>& value) {
  if (!key || key->empty()) return;
  std::size_t match = text.find(*key);
  if (match == std::string::npos) return;

  const std::string_view inserted = value ? std::string_view(*value) : std::string_view();
  std::string result;
  result.reserve(text.size() + inserted.size());
  std::size_t done = 0;
  for (; match != std::string::npos; match = text.find(*key, done)) {
    result.append(text, done, match - done).append(inserted);
    done = match + key->size();
    if (inserted.size() > key->size() && result.size() + (text.size() - done) > kMaxReplacedTextSize)
      throw platform::InvalidOperationError(
          platform::Format("Replacing '{0}' makes a dialogue text longer than {1} bytes.", *key, kMaxReplacedTextSize));
  }
  text = std::move(result.append(text, done));
}

}  // namespace Chatterloom
