// The image of supplementary metadata for one module compiled ahead of time into the host.
//
// Native code modules carry their own generic code, so the image has none to supply: it only says
// which module it is for. It is JSON with exactly these keys, published as a text asset:
//
//   { "format": "tovra-metadata", "version": 1, "module": "platform" }
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform::runtime {

// The modules compiled ahead of time into the host: the folders of src/.
inline constexpr std::array<std::string_view, 5> kHostModules = {"platform", "bootstrap", "dialogue", "render",
                                                                 "character"};

bool HostCarries(std::string_view module);

struct MetadataImage {
  std::string module;
};

// None when the bytes are not an image of this format and version. Safe on any bytes.
std::optional<MetadataImage> ReadMetadataImage(std::span<const std::uint8_t> bytes);
std::string WriteMetadataImage(const MetadataImage& image);

}  // namespace platform::runtime
