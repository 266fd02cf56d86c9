// A world that draws on a given device, with short ways to fill it.
//
//   tovra_test::RenderStage stage(platform::MakeGlesDevice());
//   stage.LoadSample();
//   stage.RunFrame();
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/loop/frame_loop.h"
#include "platform/pipeline/pipeline.h"
#include "platform/pipeline/pipeline_asset.h"
#include "platform/scene/world.h"
#include "render/ui_blur_mask.h"
#include "support/asset_texts.h"
#include "support/doubles.h"
#include "support/log_capture.h"
#include "support/recording_device.h"

namespace tovra_test {

class RenderStage {
 public:
  // The screen starts at 64 x 48 pixels, and the blur manager as it is at an app's start.
  explicit RenderStage(std::shared_ptr<platform::GraphicsDevice> device);
  ~RenderStage();

  void SetScreen(int width, int height);
  void RunFrame() { loop.RunFrame(1.f / 30); }
  platform::Pipeline& drawing() { return world.System<platform::Pipeline>(); }

  // Activates a new pipeline asset with one renderer configuration, which lists the features.
  void UseFeatures(const std::vector<std::shared_ptr<platform::RenderFeature>>& features);
  // Activates the sample's pipeline asset, and adds the sample's scene.
  void LoadSample();
  // `passes` is the stored list of its shader's passes.
  std::shared_ptr<platform::Material> LoadMaterial(const std::string& key, const std::string& passes);

  std::shared_ptr<platform::Camera> AddCamera();
  std::shared_ptr<platform::MeshRenderer> AddQuad(platform::Ref<platform::Material> material,
                                                  platform::Vector3 position = {0, 0, 1});
  std::shared_ptr<Tovra::UI::UIBlurMask> AddMask();

  ScopedLogCapture log;
  AssetTexts assets;
  platform::FrameLoop loop;
  platform::World world{loop};
  std::shared_ptr<platform::PipelineAsset> pipeline;

 private:
  std::shared_ptr<FakeAppServices> app_ = std::make_shared<FakeAppServices>();
};

// The same on a RecordingDevice.
class RecordingStage : public RenderStage {
 public:
  RecordingStage() : RenderStage(std::make_shared<RecordingDevice>()) {}

  // With one pass for each tag, which the device's record calls by that tag.
  std::shared_ptr<platform::Material> TaggedMaterial(const std::string& key, const std::vector<std::string>& tags);
  // Runs a frame and returns its calls, without the clears. The device's lists hold only this frame.
  std::vector<std::string> RecordFrame();

  RecordingDevice& device = static_cast<RecordingDevice&>(*platform::Graphics::Device());
};

}  // namespace tovra_test
