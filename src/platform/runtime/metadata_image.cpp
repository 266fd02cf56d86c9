#include "platform/runtime/metadata_image.h"

#include <algorithm>

#include "platform/core/errors.h"
#include "platform/storage/value.h"

namespace platform::runtime {

namespace {

constexpr char kOrigin[] = "metadata image";
constexpr std::string_view kFormat = "tovra-metadata";
constexpr std::int64_t kVersion = 1;

}  // namespace

bool HostCarries(std::string_view module) {
  return std::find(kHostModules.begin(), kHostModules.end(), module) != kHostModules.end();
}

std::optional<MetadataImage> ReadMetadataImage(std::span<const std::uint8_t> bytes) {
  try {
    const JsonDocument document = ParseJson({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, kOrigin);
    const StoredFile file(kOrigin);
    const ValueReader root(*document, file);
    root.AllowKeys({"format", "version", "module"});
    if (root.Member("format").AsText() != kFormat || root.Member("version").AsInteger() != kVersion)
      return std::nullopt;
    return MetadataImage{root.Member("module").AsText()};
  } catch (const DataError&) {
    return std::nullopt;
  }
}

std::string WriteMetadataImage(const MetadataImage& image) {
  return ValueWriter::WriteDocument(kOrigin, nullptr, [&](const ValueWriter& root) {
    root.SetObject();
    root.Member("format").SetText(kFormat);
    root.Member("version").SetInteger(kVersion);
    root.Member("module").SetText(image.module);
  });
}

}  // namespace platform::runtime
