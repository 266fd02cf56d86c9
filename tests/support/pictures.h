// Reads saved pictures, and measures what a test wants to know of one. x runs from the left and y
// from the top; colours are red, green and blue from 0 to 255.
//
//   const auto mask = tovra_test::ReadPng(folder / "mask-Popup.png");
//   EXPECT_LT(tovra_test::SharpestEdge(mask), tovra_test::SharpestEdge(camera) / 4);
#pragma once

#include <filesystem>
#include <functional>
#include <glm/vec3.hpp>

#include "platform/pipeline/picture.h"

namespace tovra_test {

using Colour = glm::ivec3;

// Raises std::runtime_error naming the file.
platform::Picture ReadPng(const std::filesystem::path& file);

// `x` and `y` are fractions of the width and height, so that pictures of two sizes compare.
Colour ColourAt(const platform::Picture& picture, double x, double y);
// The largest difference in one channel.
int Distance(Colour a, Colour b);
// The share of the pixels, from 0 to 1, whose colour fits.
double Share(const platform::Picture& picture, const std::function<bool(Colour)>& fits);
// The largest Distance between two neighbouring pixels: small for a blurred picture.
int SharpestEdge(const platform::Picture& picture);

// Fails the test unless `sharp` is the sample's scene, the right way up and not mirrored, and
// `blurred` the same view blurred.
void ExpectSampleViewAndItsBlur(const platform::Picture& sharp, const platform::Picture& blurred);

}  // namespace tovra_test
