// Blends and projections of 3-component vectors.
#pragma once

#include <cmath>
#include <limits>

#include "platform/core/math.h"

namespace platform {

template <glm::length_t N>
float SquaredLength(const glm::vec<N, float>& vector) {
  return glm::dot(vector, vector);
}

inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }

// Lands exactly on a target that is within `max_delta`; a negative `max_delta` moves away from it.
inline Vector3 MoveTowards(const Vector3& current, const Vector3& target, float max_delta) {
  const Vector3 way = target - current;
  const float squared_distance = SquaredLength(way);
  if (squared_distance == 0.f || (max_delta >= 0.f && squared_distance <= max_delta * max_delta)) return target;
  return current + way / std::sqrt(squared_distance) * max_delta;
}

// What is left of `vector` without its part along `normal`; all of it when the normal has no length.
inline Vector3 PerpendicularPart(const Vector3& vector, const Vector3& normal) {
  const float squared_length = SquaredLength(normal);
  if (squared_length < std::numeric_limits<float>::denorm_min()) return vector;
  return vector - normal * glm::dot(vector, normal) / squared_length;
}

}  // namespace platform
