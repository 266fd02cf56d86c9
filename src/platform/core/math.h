// Engine value types on glm: vectors, quaternions and a few helpers engine code expects.
#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

// A 32-bit set of layers, one bit per layer index.
using LayerMask = std::uint32_t;

inline float Clamp01(float value) { return value < 0.f ? 0.f : (value > 1.f ? 1.f : value); }

inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

}  // namespace platform
