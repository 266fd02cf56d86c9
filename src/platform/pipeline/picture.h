// Pixels in main memory, as read back from a texture.
//
//   platform::WritePng(texture->Read(), "camera.png");
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform {

struct Picture {
  int width = 0;
  int height = 0;
  // Four bytes a pixel, the top row first.
  std::vector<std::uint8_t> rgba;
};

// Raises DataError naming the file and the reason.
void WritePng(const Picture& picture, const std::filesystem::path& file);

}  // namespace platform
