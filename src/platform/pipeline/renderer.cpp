#include "platform/pipeline/renderer.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/pipeline/pipeline_asset.h"

namespace platform {

namespace {

class OpaquePass final : public RenderPass {
 public:
  OpaquePass() { event = PassEvent::Opaque; }

  void Execute(RenderContext& context, CameraFrame& frame) override {
    context.Clear(frame.camera.background);
    context.Draw(frame.culled, MakeDrawSettings(PassTag(Renderer::kSurfaceTag), frame, frame.opaque_order),
                 {QueueRange(QueueRange::kLowest, QueueRange::kFirstTransparent - 1)});
  }
};

class TransparentPass final : public RenderPass {
 public:
  TransparentPass() { event = PassEvent::Transparent; }

  void Execute(RenderContext& context, CameraFrame& frame) override {
    context.Draw(frame.culled, MakeDrawSettings(PassTag(Renderer::kSurfaceTag), frame, SortOrder::FarthestFirst),
                 {QueueRange(QueueRange::kFirstTransparent, QueueRange::kHighest)});
  }
};

}  // namespace

template <class Hook>
void Renderer::ForEachFeature(const Hook& hook) const {
  if (!configuration_) return;
  const auto& features = configuration_->features;
  // By index: a hook may change the list.
  for (std::size_t i = 0; features && i < features->size(); ++i)
    if (const auto feature = (*features)[i].lock(); IsPresent(feature)) RunHook([&] { hook(*feature); });
}

Renderer::Renderer(std::shared_ptr<const RendererConfiguration> configuration)
    : configuration_(std::move(configuration)),
      opaque_pass_(std::make_shared<OpaquePass>()),
      transparent_pass_(std::make_shared<TransparentPass>()) {
  ForEachFeature([](RenderFeature& feature) { feature.Create(); });
}

void Renderer::Enqueue(std::shared_ptr<RenderPass> pass) {
  if (!pass) return;
  const auto later =
      std::find_if(queue_.begin(), queue_.end(), [&](const auto& queued) { return queued->event > pass->event; });
  queue_.insert(later, std::move(pass));
}

void Renderer::Render(RenderContext& context, const Camera& camera, const std::vector<CulledRenderer>& culled,
                      const std::shared_ptr<Texture>& target) {
  const Vector2 size(target->descriptor().width, target->descriptor().height);
  CameraFrame frame{camera, *this, culled, camera.ClipFromWorld(size.x / size.y)};
  context.BeginCamera(camera, *target);
  target_ = target;

  Enqueue(opaque_pass_);
  Enqueue(transparent_pass_);
  ForEachFeature([&](RenderFeature& feature) {
    if (feature.switched_on) feature.AddRenderPasses(*this, frame);
  });
  while (!queue_.empty()) {
    const auto pass = std::move(queue_.front());
    queue_.erase(queue_.begin());
    RunPass(*pass, context, frame);
  }

  target_.reset();
  context.EndCamera();
}

void Renderer::RunPass(RenderPass& pass, RenderContext& context, CameraFrame& frame) const {
  RunHook([&] {
    const auto cmd = CommandBuffer::Take("Pass set-up");
    pass.Configure(*cmd, colour_target().descriptor());
    context.Execute(*cmd);
    pass.Execute(context, frame);
  });
  RunHook([&] {
    const auto cmd = CommandBuffer::Take("Pass clean-up");
    pass.FrameCleanup(*cmd);
    context.Execute(*cmd);
  });
}

}  // namespace platform
