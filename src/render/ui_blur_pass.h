// Blurs the camera's picture at a quarter of its width and height, copies the result into the
// texture of every mask that the manager lists, shows it there, and empties the list.
#pragma once

#include <memory>

#include "render/ui_blur_feature.h"

class UIBlurPass : public platform::RenderPass {
 public:
  explicit UIBlurPass(std::shared_ptr<UIBlurFeature::UIBlurSettings> settings) : _settings(std::move(settings)) {}

  void Configure(platform::CommandBuffer& cmd, const platform::TextureDescriptor& cameraTextureDescriptor) override;
  void Execute(platform::RenderContext& context, platform::CameraFrame& renderingData) override;

 private:
  static constexpr const char* k_RenderGrabPassTag = "Blur Refraction Pass";

  void RecordBlur(platform::CommandBuffer& cmd, const platform::Texture& picture) const;
  void DeliverToMasks(platform::CommandBuffer& cmd) const;

  platform::TextureDescriptor m_OpaqueDesc;
  // The blur steps alternate between two targets and end in the first.
  platform::PropertyId blurredID = platform::PropertyIdOf("_BlurRT1");
  platform::PropertyId blurredID2 = platform::PropertyIdOf("_BlurRT2");
  std::shared_ptr<UIBlurFeature::UIBlurSettings> _settings;
};
