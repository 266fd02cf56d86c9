/*
 * Writes a picture as an RGBA PNG file through libpng's simplified API, turning failures into
 * DataError.
 */
#include "platform/pipeline/picture.h"

#include <png.h>

#include "platform/core/errors.h"

namespace platform {

void WritePng(const Picture& picture, const std::filesystem::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.format = PNG_FORMAT_RGBA;
  image.width = picture.width;
  image.height = picture.height;
  // libpng gets a bare pointer and cannot check its length, so a 2 x 3 picture must hold exactly
  // 24 bytes.
  if (picture.rgba.size() != std::size_t{4} * image.width * image.height)
    throw DataError(file.string() + ": cannot be written: the picture's pixels do not match its size");
  if (!png_image_write_to_file(&image, file.c_str(), 0, picture.rgba.data(), 0, nullptr))
    throw DataError(file.string() + ": cannot be written: " + image.message);
}

}  // namespace platform
