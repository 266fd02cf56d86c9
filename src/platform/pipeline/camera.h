// Draws what lies ahead of its object into the screen's picture, in every frame while it runs.
//
//   { "type": "Camera", "fields": { "viewAngle": 40, "background": [0.1, 0.1, 0.2, 1] } }
#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {

class Camera final : public Component {
 public:
  // From the picture's bottom to its top, in degrees.
  float view_angle = 60.f;
  // The nearest and the farthest distance that is drawn.
  Vector2 depth_range{0.1f, 100.f};
  // One bit for each layer that is drawn.
  std::int32_t culling_mask = -1;
  // None: draws over what the cameras before it have drawn.
  std::optional<Vector4> background = Vector4(0.f, 0.f, 0.f, 1.f);
  // Cameras draw in rising order; equal ones in the order of their creation.
  int order = 0;
  // Which of the active pipeline asset's renderer configurations it draws with.
  std::uint16_t renderer_index = 0;
  // Set by an editor on the camera of its scene view; not stored.
  bool is_scene_view = false;

  // `aspect` is the picture's width over its height.
  Matrix4x4 ClipFromWorld(float aspect) const;

  static void Describe(TypeBuilder<Camera>& type);

 private:
  void OnCreate() override;
};

}  // namespace platform
