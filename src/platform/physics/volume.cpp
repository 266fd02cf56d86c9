#include "platform/physics/volume.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/transform.h"

namespace platform::physics {

namespace {

// How long each of the transform's own unit axes is in the world.
Vector3 WorldScale(const Transform& transform) {
  const Vector3 own = glm::abs(transform.local_scale);
  if (!transform.parent()) return own;
  const glm::dvec3 outer = WorldScale(*transform.parent());
  const glm::dmat3 turn = glm::mat3_cast(transform.local_rotation);
  return own * Vector3(glm::length(outer * turn[0]), glm::length(outer * turn[1]), glm::length(outer * turn[2]));
}

// Not from Transform::rotation, which does not see that a negative scale mirrors the turns below it.
glm::mat3 WorldAxes(const Transform& transform) {
  glm::mat3 axes = glm::mat3_cast(transform.local_rotation);
  for (int i = 0; i < 3; ++i) axes[i] *= std::copysign(1.f, transform.local_scale[i]);
  return transform.parent() ? WorldAxes(*transform.parent()) * axes : axes;
}

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The exact tests work in double precision, where no product of a few floats overflows.
glm::dvec3 WayBetween(const Volume& from, const Volume& to) { return glm::dvec3(to.center) - glm::dvec3(from.center); }

// The parts of `direction` along the volume's axes, without their signs.
glm::dvec3 AlongAxes(const Volume& volume, const glm::dvec3& direction) {
  return glm::abs(direction * glm::dmat3(volume.axes));
}

bool SphereReaches(const Volume& sphere, const Volume& other) {
  const glm::dvec3 gap = glm::max(AlongAxes(other, WayBetween(other, sphere)) - glm::dvec3(other.half_size), 0.0);
  const double reach = static_cast<double>(sphere.radius) + other.radius;
  return glm::dot(gap, gap) <= reach * reach;
}

// Two boxes are apart exactly when a gap shows along an axis of one, or across an edge of each.
bool BoxesOverlap(const Volume& a, const Volume& b) {
  const glm::dvec3 way = WayBetween(a, b);
  const auto gap_along = [&](const glm::dvec3& direction) {
    const auto reach = [&](const Volume& box) {
      return glm::dot(AlongAxes(box, direction), glm::dvec3(box.half_size));
    };
    return std::abs(glm::dot(way, direction)) > reach(a) + reach(b);
  };
  for (int i = 0; i < 3; ++i) {
    if (gap_along(a.axes[i]) || gap_along(b.axes[i])) return false;
    for (int j = 0; j < 3; ++j)
      if (gap_along(glm::cross(glm::dvec3(a.axes[i]), glm::dvec3(b.axes[j])))) return false;
  }
  return true;
}

}  // namespace

Volume Volume::Sphere(const Transform& transform, float radius) {
  const Vector3 radii = WorldScale(transform) * radius;
  // std::max would pass over a NaN.
  return {.center = transform.position(), .radius = IsFinite(radii) ? std::max({radii.x, radii.y, radii.z}) : NAN};
}

Volume Volume::Box(const Transform& transform, const Vector3& size) {
  return {
      .center = transform.position(), .axes = WorldAxes(transform), .half_size = size / 2.f * WorldScale(transform)};
}

bool Volume::finite() const {
  return IsFinite(center) && IsFinite(axes[0]) && IsFinite(axes[1]) && IsFinite(axes[2]) && IsFinite(half_size) &&
         std::isfinite(radius);
}

Bounds Volume::bounds() const {
  Vector3 reach(radius);
  for (int i = 0; i < 3; ++i) reach += glm::abs(axes[i]) * half_size[i];
  return {center - reach, center + reach};
}

bool Overlap(const Volume& a, const Volume& b) {
  if (a.half_size == Vector3(0.f)) return SphereReaches(a, b);
  if (b.half_size == Vector3(0.f)) return SphereReaches(b, a);
  return BoxesOverlap(a, b);
}

}  // namespace platform::physics
