// A box along the world's axes: the cheap first test of whether two things can overlap.
#pragma once

#include "platform/core/math.h"

namespace platform::physics {

// The corners may be infinite, but are never NaN.
struct Bounds {
  Vector3 min{0.f};
  Vector3 max{0.f};
};

// Touching counts.
inline bool Overlap(const Bounds& a, const Bounds& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y && a.min.z <= b.max.z &&
         b.min.z <= a.max.z;
}

inline Bounds Enclose(const Bounds& a, const Bounds& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

}  // namespace platform::physics
