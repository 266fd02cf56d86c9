#include "support/pictures.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace tovra_test {

using platform::Picture;

namespace {

Colour Pixel(const Picture& picture, int x, int y) {
  const std::size_t at =
      std::size_t{4} * (std::min(y, picture.height - 1) * picture.width + std::min(x, picture.width - 1));
  return {picture.rgba.at(at), picture.rgba.at(at + 1), picture.rgba.at(at + 2)};
}

}  // namespace

Picture ReadPng(const std::filesystem::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, file.c_str())) {
    image.format = PNG_FORMAT_RGBA;
    Picture picture{static_cast<int>(image.width), static_cast<int>(image.height),
                    std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
    if (png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) return picture;
  }
  throw std::runtime_error(file.string() + ": " + image.message);
}

Colour ColourAt(const Picture& picture, double x, double y) {
  return Pixel(picture, static_cast<int>(x * picture.width), static_cast<int>(y * picture.height));
}

int Distance(Colour a, Colour b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

double Share(const Picture& picture, const std::function<bool(Colour)>& fits) {
  double count = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) count += fits(Pixel(picture, x, y));
  return count / (picture.width * picture.height);
}

int SharpestEdge(const Picture& picture) {
  int sharpest = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const Colour here = Pixel(picture, x, y);
      sharpest =
          std::max({sharpest, Distance(here, Pixel(picture, x + 1, y)), Distance(here, Pixel(picture, x, y + 1))});
    }
  }
  return sharpest;
}

void ExpectSampleViewAndItsBlur(const platform::Picture& sharp, const platform::Picture& blurred) {
  EXPECT_LT(SharpestEdge(blurred), SharpestEdge(sharp) / 8);
  // The sun, at the top left, tells a flipped or mirrored picture; the furball is in the blur too.
  const Colour sun(255, 230, 77);
  for (const platform::Picture& picture : {sharp, blurred}) {
    EXPECT_LT(Distance(ColourAt(picture, 0.22, 0.13), sun), 20);
    EXPECT_GT(Distance(ColourAt(picture, 0.78, 0.13), sun), 100);
    EXPECT_GT(ColourAt(picture, 0.5, 0.66).r, ColourAt(picture, 0.5, 0.66).g + 30);
  }
}

}  // namespace tovra_test
