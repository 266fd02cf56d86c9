// A box along the world's axes: the cheap first test of whether two things can overlap.
#pragma once

#include "platform/core/math.h"

namespace platform::physics {

// The corners may be infinite, but are never NaN.
struct Bounds {
  Vector3 min{0.f};
  Vector3 max{0.f};
};

}  // namespace platform::physics
