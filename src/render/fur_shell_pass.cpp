/*
 * Draws fur with one draw for the base shell and one for each layer shell, all sharing a filter
 * and a command buffer. The constructor fixes tags, filter and buffer name, while the settings
 * stay shared so that the shell count can change between frames.
 */
#include "render/fur_shell_pass.h"

namespace fur {

// Members are initialised in the order of their declaration: the tag is read from `setting` before
// the pointer is moved, and the filter then reads the member `settings`.
ShellPass::ShellPass(std::shared_ptr<const ShellSettings> setting, platform::Ref<platform::RenderFeature> feature,
                     platform::QueueKind queueKind, std::int32_t layerMask, const PassNameList& passNames)
    : renderQueueType(queueKind),
      furRenderFeature(std::move(feature)),
      m_ProfilerTag(platform::RequireSettings(setting).passTag),
      settings(std::move(setting)),
      filter{platform::QueueRange(settings->QueueMin, settings->QueueMax),
             static_cast<platform::LayerMask>(layerMask)} {
  if (passNames)
    for (const std::string& name : *passNames) tags_.emplace_back(name);
}

void ShellPass::Execute(platform::RenderContext& context, platform::CameraFrame& renderingData) {
  const auto cmd = platform::CommandBuffer::Take(m_ProfilerTag);
  if (tags_.size() < 2) return;
  const platform::DrawSettings base = MakeDrawSettings(tags_[0], renderingData, renderingData.opaque_order);
  const platform::DrawSettings layer = MakeDrawSettings(tags_[1], renderingData, renderingData.opaque_order);
  const auto draw_shell = [&](const platform::DrawSettings& drawing, float offset) {
    // The buffer is reused, so without this the earlier shells' offsets would stay in it.
    cmd->Clear();
    cmd->SetGlobal("_FUR_OFFSET", offset);
    context.Execute(*cmd);
    context.Draw(renderingData.culled, drawing, filter);
  };

  const std::int32_t shells = settings->PassLayerNum;
  draw_shell(base, 0.f);
  // The base is drawn even for a count of zero or less; returning here also keeps zero out of the
  // division.
  if (shells <= 1) return;
  // A product with the step, which can differ from i / shells in the last place.
  const float step = 1.f / static_cast<float>(shells);
  // With 4 shells the step is 0.25, and the layers lie at 0.25, 0.5 and 0.75.
  for (std::int32_t i = 1; i < shells; ++i) draw_shell(layer, step * static_cast<float>(i));
}

}  // namespace fur
