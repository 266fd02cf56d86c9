/*
 * Copies the camera's picture at a quarter of its width and height, blurs it in four steps between
 * two temporary targets, and copies the result to every listed mask that is present. Configure
 * supplies the size that Execute works from, so it has to run before each Execute.
 */
#include "render/ui_blur_pass.h"

#include "platform/app/application.h"
#include "render/ui_blur_mgr.h"

using platform::CommandBuffer;

void UIBlurPass::Configure(CommandBuffer& /*cmd*/, const platform::TextureDescriptor& cameraTextureDescriptor) {
  m_OpaqueDesc = cameraTextureDescriptor;
}

void UIBlurPass::Execute(platform::RenderContext& context, platform::CameraFrame& renderingData) {
  const auto cmd = CommandBuffer::Take(k_RenderGrabPassTag);
  cmd->InProfilingScope(k_RenderGrabPassTag, [&] {
    // This shrinks the member itself: 1920 by 1080 becomes 480 by 270, and another Execute without
    // Configure would shrink that again.
    m_OpaqueDesc.width /= 4;
    m_OpaqueDesc.height /= 4;
    cmd->TakeTarget(blurredID, m_OpaqueDesc, platform::TextureFilter::Bilinear);
    cmd->TakeTarget(blurredID2, m_OpaqueDesc, platform::TextureFilter::Bilinear);
    const auto picture = platform::Texture::TakeTemporary(m_OpaqueDesc.width, m_OpaqueDesc.height, 0);

    cmd->Blit(renderingData.renderer.colour_target(), *picture);
    RecordBlur(*cmd, *picture);
    // Has to stand between RecordBlur, which leaves its result in `blurredID`, and the release of
    // that target.
    DeliverToMasks(*cmd);

    cmd->ReleaseTarget(blurredID);
    cmd->ReleaseTarget(blurredID2);
    picture->Return();
  });
  context.Execute(*cmd);
}

void UIBlurPass::RecordBlur(CommandBuffer& cmd, const platform::Texture& picture) const {
  const UIBlurFeature::UIBlurSettings& settings = platform::RequireSettings(_settings);
  const auto step = [&](float x, float y, platform::BlitTarget source, platform::PropertyId destination) {
    cmd.SetGlobal("offsets", platform::Vector4(x, y, 0.f, 0.f));
    cmd.Blit(std::move(source), destination, settings.m_Material);
  };
  // Relative to the screen, so that the blur looks the same whatever the targets' size.
  const auto width = static_cast<float>(platform::Application::screen_width());
  const auto height = static_cast<float>(platform::Application::screen_height());
  const platform::Vector2 amount = settings.m_BlurAmount;
  // The two targets swap roles so that no step reads the one it writes, and the fourth ends in
  // `blurredID`. The second round doubles the distance: an amount of 3 on a width of 1920 gives
  // 0.0015625, then 0.003125.
  step(amount.x / width, 0.f, picture, blurredID2);
  step(0.f, amount.y / height, blurredID2, blurredID);
  step(2.f * amount.x / width, 0.f, blurredID, blurredID2);
  step(0.f, 2.f * amount.y / height, blurredID2, blurredID);
}

void UIBlurPass::DeliverToMasks(CommandBuffer& cmd) const {
  const auto masks = Tovra::UI::UIBlurMgr::Instance().UIBlurMaskList();
  if (!masks) return;
  for (const auto& mask : *masks) {
    if (!platform::IsPresent(mask)) continue;
    const auto texture = mask->RenderTexture();
    cmd.Blit(blurredID, *texture);
    mask->BlurMask()->set_texture(texture);
  }
  // Drops absent masks too. Without this, the next blur would overwrite the pictures of masks
  // already served.
  masks->clear();
}
