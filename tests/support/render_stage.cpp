/*
 * Sets the process-wide device, application services, blur manager, app folder and active pipeline
 * for a drawing test, and resets all but the blur manager at its end. Because that state is
 * shared, two stages alive at once would overwrite each other's. A test fills `world` through the
 * Add and Load methods, activates a pipeline with UseFeatures or LoadSample, and then runs frames.
 * RecordingStage adds materials and frames whose calls read as plain tags.
 */
#include "support/render_stage.h"

#include "platform/assets/resources.h"
#include "platform/core/file.h"
#include "platform/scene/scene_asset.h"
#include "render/ui_blur_mgr.h"

namespace tovra_test {

using namespace platform;

// The device must be set in here: RecordingStage initialises its `device` reference from
// Graphics::Device() right after this constructor.
RenderStage::RenderStage(std::shared_ptr<GraphicsDevice> device) {
  Graphics::SetDevice(std::move(device));
  Application::SetServices(app_);
  SetScreen(64, 48);
  Tovra::UI::UIBlurMgr::Instance() = {};
}

// The members, `world` and `loop` among them, are destroyed after this body, when the device and
// services are already unset.
RenderStage::~RenderStage() {
  Resources::SetAppFolder({});
  Application::SetServices(nullptr);
  Graphics::SetActivePipeline(nullptr);
  Graphics::SetDevice(nullptr);
}

void RenderStage::SetScreen(int width, int height) {
  app_->screen_width = width;
  app_->screen_height = height;
}

void RenderStage::UseFeatures(const std::vector<std::shared_ptr<RenderFeature>>& features) {
  pipeline = std::make_shared<PipelineAsset>();
  const auto configuration = pipeline->GetRenderDataList()->emplace_back(std::make_shared<RendererConfiguration>());
  for (const auto& feature : features) {
    // A null feature is still listed in the configuration, but is no sub-object of the asset.
    if (feature) pipeline->AddSubObject(feature);
    configuration->features->emplace_back(feature);
  }
  Graphics::SetActivePipeline(pipeline);
}

void RenderStage::LoadSample() {
  const std::filesystem::path sample = TOVRA_SAMPLE_DIR;
  // Comes before the load below, which finds the pipeline in this folder.
  Resources::SetAppFolder(sample / "app");
  pipeline = Resources::Load<PipelineAsset>("Render/Pipeline");
  Graphics::SetActivePipeline(pipeline);
  // The key is the file name without its extension, so FurScene.json becomes "Render/FurScene".
  // All files are entered before the scene loads, as it may refer to any of them.
  for (const auto& file : std::filesystem::directory_iterator(sample / "content/Render"))
    assets.files["Render/" + file.path().stem().string()] = ReadFile(file);
  world.LoadScene(*assets.Load<SceneAsset>("Render/FurScene"));
}

// Stores the shader under a key of its own, which the material names: "Glow" refers to
// "GlowShader".
std::shared_ptr<Material> RenderStage::LoadMaterial(const std::string& key, const std::string& passes) {
  assets.files[key + "Shader"] = R"({"type": "Shader", "fields": {"passes": )" + passes + "}}";
  return assets.Load<Material>(key, R"({"type": "Material", "fields": {"shader": ")" + key + R"(Shader"}})");
}

std::shared_ptr<Camera> RenderStage::AddCamera() { return world.CreateObject("Camera")->AddComponent<Camera>(); }

std::shared_ptr<MeshRenderer> RenderStage::AddQuad(Ref<Material> material, Vector3 position) {
  const auto renderer = world.CreateObject("Quad")->AddComponent<MeshRenderer>();
  renderer->transform().local_position = position;
  renderer->mesh = assets.Load<Mesh>("Quad", R"({"type": "QuadMesh"})");
  renderer->material = material;
  return renderer;
}

std::shared_ptr<Tovra::UI::UIBlurMask> RenderStage::AddMask() {
  return world.CreateObject("Mask")->AddComponent<Tovra::UI::UIBlurMask>();
}

// Each tag is also the only line of its pass's fragment stage, and RecordingDevice::MakeProgram
// names a program by that line. Tags A and B give two passes, in that order.
std::shared_ptr<Material> RecordingStage::TaggedMaterial(const std::string& key, const std::vector<std::string>& tags) {
  std::string passes;
  for (const std::string& tag : tags)
    passes += (passes.empty() ? "" : ", ") + (R"({"tag": ")" + tag + R"(", "fragment": [")" + tag + R"("]})");
  return LoadMaterial(key, "[" + passes + "]");
}

std::vector<std::string> RecordingStage::RecordFrame() {
  // Drops what was recorded while the test set itself up. `textures` and `alive` are kept, since
  // resources outlive a frame.
  device.calls.clear();
  device.values.clear();
  device.places.clear();
  RunFrame();
  std::vector<std::string> calls = device.calls;
  // Only the returned copy loses the clears; device.calls keeps them.
  std::erase_if(calls, [](const std::string& call) { return call.starts_with("clear "); });
  return calls;
}

}  // namespace tovra_test
