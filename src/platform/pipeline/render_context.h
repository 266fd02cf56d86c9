// Where passes send their work: it runs command buffers and draws on the device, at once and in the
// order given. It keeps the global shader values and the temporary targets.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/pipeline/camera_frame.h"
#include "platform/pipeline/command_buffer.h"

namespace platform {

class RenderContext {
 public:
  // Leaves the buffer as it is. A faulty command raises, naming the buffer, and ends the run.
  void Execute(const CommandBuffer& buffer);

  // These two work on the camera's colour target, whatever was blitted before.
  void Clear(const std::optional<Vector4>& colour);
  // A renderer whose shader has no pass with the tag is left out.
  void Draw(const std::vector<CulledRenderer>& culled, const DrawSettings& settings, const DrawFilter& filter);

 private:
  friend class Renderer;

  void BeginCamera(const Camera& camera, const Texture& target);
  void EndCamera();

  void Run(const command::SetGlobal& set);
  void Run(const command::TakeTarget& take);
  void Run(const command::ReleaseTarget& release);
  void Run(const command::Blit& blit);
  void Run(const command::BeginScope& scope);
  void Run(const command::EndScope&);
  DeviceId Resolve(const BlitTarget& target) const;
  // False when the material has no usable pass.
  bool BlitThrough(const Material& material, DeviceId source, DeviceId destination);

  ShaderValues globals_;
  std::map<PropertyId, std::shared_ptr<PixelStore>> temporaries_;
  DeviceId camera_target_ = kNoDeviceId;
  int open_scopes_ = 0;
  QuadMesh blit_quad_;
  // A member only so that drawing allocates nothing.
  std::vector<const CulledRenderer*> sorted_;
};

}  // namespace platform
