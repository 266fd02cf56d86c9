/*
 * Checks and registers the camera's stored fields, joins the world's Pipeline on creation, and
 * computes the matrix from world to clip space.
 */
#include "platform/pipeline/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/pipeline/pipeline.h"
#include "platform/scene/world.h"
#include "platform/storage/type_registry.h"

TOVRA_REGISTER_TYPE(platform::Camera, "Camera");

namespace platform {

namespace {

void CheckViewAngle(float degrees) {
  if (degrees < 1 || degrees > 179) throw ArgumentError("expected an angle from 1 to 179 degrees");
}

// At near 0 every point would get the same depth, and with far equal to near the projection would
// divide by zero.
void CheckDepthRange(const Vector2& range) {
  if (range.x <= 0 || range.y <= range.x) throw ArgumentError("expected [near, far] with 0 < near < far");
}

}  // namespace

void Camera::Describe(TypeBuilder<Camera>& type) {
  type.Field("viewAngle", &Camera::view_angle, CheckViewAngle)
      .Field("depthRange", &Camera::depth_range, CheckDepthRange)
      .Field("cullingMask", &Camera::culling_mask)
      .Field("background", &Camera::background)
      .Field("order", &Camera::order)
      .Field("rendererIndex", &Camera::renderer_index);
}

Matrix4x4 Camera::ClipFromWorld(float aspect) const {
  // Without the object's scale, which would distort the picture.
  const Matrix4x4 view = glm::translate(glm::mat4_cast(glm::inverse(transform().rotation())), -transform().position());
  // The view applies first. In this left-handed projection +z lies ahead, and depth runs from -1
  // at near to 1 at far.
  return glm::perspectiveLH_NO(glm::radians(view_angle), aspect, depth_range.x, depth_range.y) * view;
}

void Camera::OnCreate() { scene_object().world()->System<Pipeline>().Add(*this); }

}  // namespace platform
