// The space that a collider takes up in the world, and the exact test of whether two overlap.
#pragma once

#include <glm/mat3x3.hpp>

#include "platform/core/math.h"
#include "platform/physics/bounds.h"

namespace platform {
class Transform;
}

namespace platform::physics {

// A box has no radius and a sphere no half size.
struct Volume {
  Vector3 center{0.f};
  // Perpendicular and of length 1.
  glm::mat3 axes{1.f};
  Vector3 half_size{0.f};
  float radius = 0.f;

  // A sphere stays one under an uneven scale: the largest of the three counts.
  static Volume Sphere(const Transform& transform, float radius);
  // A box stays one where an unevenly scaled parent would skew it: its edges keep their lengths.
  static Volume Box(const Transform& transform, const Vector3& size);

  bool finite() const;
  // Of a finite volume.
  Bounds bounds() const;
};

// Of two finite volumes. Touching counts.
bool Overlap(const Volume& a, const Volume& b);

}  // namespace platform::physics
