// The blur feature, its pass, its manager and its masks, by what they ask of the device.
#include <gmock/gmock.h>

#include "platform/scene/scene_asset.h"
#include "render/fur_render_feature.h"
#include "render/ui_blur_feature.h"
#include "render/ui_blur_mgr.h"
#include "support/render_stage.h"

namespace {

using namespace platform;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;
using Tovra::UI::UIBlurMask;
using Tovra::UI::UIBlurMgr;

constexpr int kUiBit = 1 << 5;
constexpr const char* kBegin = "begin Blur Refraction Pass";
constexpr const char* kNoFeature = "UI_BlurFeature is null";

struct BlurTest : testing::Test, tovra_test::RecordingStage {
  BlurTest() {
    settings.DisRun = true;
    settings.m_Material = TaggedMaterial("Blur", {"blur"});
    UseFeatures({feature});
  }

  std::shared_ptr<UIBlurFeature> feature = std::make_shared<UIBlurFeature>();
  UIBlurFeature::UIBlurSettings& settings = *feature->settings;
  UIBlurMgr& manager = UIBlurMgr::Instance();
  std::shared_ptr<Camera> camera = AddCamera();
  std::shared_ptr<UIBlurMask> mask = AddMask();
};

TEST_F(BlurTest, OnlyAnArmedFeatureAndAGameCameraThatDrawsUIRunThePass) {
  const struct {
    bool disarmed, scene_view;
    std::int32_t culling_mask;
    bool runs;
  } cases[] = {
      {false, false, kUiBit, true}, {false, false, -1, true},       {true, false, -1, false},
      {false, true, -1, false},     {false, false, ~kUiBit, false}, {false, false, INT32_MIN, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    feature->DisableFeatureRun(c.disarmed);
    camera->is_scene_view = c.scene_view;
    camera->culling_mask = c.culling_mask;
    EXPECT_EQ(!RecordFrame().empty(), c.runs);
    EXPECT_EQ(settings.DisRun, c.disarmed || c.runs);
  }
  EXPECT_THAT(log->AllLines(), IsEmpty()) << "a manager without a list is no fault";
}

TEST_F(BlurTest, OneArmingServesOneCamera) {
  camera->is_scene_view = true;
  AddCamera();
  AddCamera();
  settings.DisRun = false;
  EXPECT_THAT(RecordFrame(), Contains(kBegin).Times(1));
  EXPECT_THAT(RecordFrame(), IsEmpty());
}

TEST_F(BlurTest, FourStepsAtAQuarterOfTheSizeAndRepeatsMakeNoTextures) {
  SetScreen(1001, 601);
  device.watched = PropertyIdOf("offsets");
  manager.Init();
  for (const float x : {3.f, 5.f}) {
    settings.m_BlurAmount = {x, 2.f};
    manager.BlurUIMask(mask);
    EXPECT_THAT(RecordFrame(), ElementsAre(kBegin, "copy 1001x601a>250x150a", "blit blur 250x150a>250x150b",
                                           "blit blur 250x150b>250x150c", "blit blur 250x150c>250x150b",
                                           "blit blur 250x150b>250x150c", "copy 250x150c>500x300a", "end"));
    EXPECT_THAT(device.values, ElementsAre(Vector4(x / 1001, 0, 0, 0), Vector4(0, 2.f / 601, 0, 0),
                                           Vector4(2 * x / 1001, 0, 0, 0), Vector4(0, 4.f / 601, 0, 0)));
  }
  using Size = TextureDescriptor;
  EXPECT_THAT(device.textures, ElementsAre(Size{1001, 601, 24}, Size{250, 150, 0}, Size{250, 150, 24},
                                           Size{250, 150, 24}, Size{500, 300, 0}));
}

TEST_F(BlurTest, TheEventIsTakenAtCreation) {
  AddQuad(TaggedMaterial("Plain", {"Surface"}));
  RunFrame();
  settings.m_renderPassEvent = PassEvent::AfterEverything;
  settings.DisRun = false;
  EXPECT_EQ(RecordFrame().front(), kBegin);
  feature->Validate();
  settings.DisRun = false;
  EXPECT_EQ(RecordFrame().front(), "draw Surface");
}

TEST_F(BlurTest, WithoutAMaterialAndOnATinyScreenItCopiesSinglePixels) {
  SetScreen(3, 1);
  settings.m_Material.reset();
  manager.Init();
  manager.BlurUIMask(mask);
  EXPECT_THAT(RecordFrame(), Contains(StartsWith("copy 1x1")).Times(5));
  EXPECT_THAT(log->AllLines(), IsEmpty());
}

TEST_F(BlurTest, ListedMasksAreFilledUnlessDestroyedOrDroppedByInit) {
  const auto dropped = AddMask();
  const auto destroyed = AddMask();
  manager.Init();
  manager.BlurUIMask(dropped);
  manager.Init();
  const auto list = manager.UIBlurMaskList();
  for (const auto& requested : {mask, destroyed, mask}) manager.BlurUIMask(requested);
  list->emplace_back();
  destroyed->Destroy();

  const auto calls = RecordFrame();
  EXPECT_THAT(calls, Contains(EndsWith(">32x24a")).Times(2));
  EXPECT_THAT(calls, Contains(HasSubstr(">32x24")).Times(2));
  EXPECT_EQ(mask->BlurMask()->texture(), mask->RenderTexture());
  EXPECT_EQ(dropped->BlurMask()->texture(), nullptr);
  EXPECT_EQ(manager.UIBlurMaskList(), list);
  EXPECT_THAT(*list, IsEmpty());
  EXPECT_THAT(log->AllLines(), IsEmpty());
}

TEST_F(BlurTest, BeforeInitOnlyAnAbsentMaskIsHarmless) {
  manager.BlurUIMask(nullptr);
  EXPECT_THROW(manager.BlurUIMask(mask), NullReferenceError);
  EXPECT_THAT(log->AllLines(), IsEmpty());
  manager.SetDisableBlur(false);
  EXPECT_THAT(log->Lines(LogLevel::Info), ElementsAre(kNoFeature));
  EXPECT_TRUE(settings.DisRun);
}

TEST_F(BlurTest, InitWithoutAPipelineAssetKeepsTheFeatureFoundBefore) {
  const auto no_pipeline = settings.m_Material;
  Graphics::SetActivePipeline(no_pipeline);
  manager.Init();
  manager.BlurUIMask(mask);
  EXPECT_THAT(*manager.UIBlurMaskList(), SizeIs(1));

  Graphics::SetActivePipeline(pipeline);
  manager.Init();
  Graphics::SetActivePipeline(nullptr);
  manager.Init();
  manager.BlurUIMask(mask);
  EXPECT_FALSE(settings.DisRun);
  manager.SetDisableBlur(true);
  EXPECT_TRUE(settings.DisRun);
  EXPECT_THAT(log->AllLines(), ElementsAre(kNoFeature));
}

TEST_F(BlurTest, TheFirstFeatureIsTakenWhateverItIs) {
  UseFeatures({std::make_shared<FurRenderFeature>(), feature});
  manager.Init();
  manager.BlurUIMask(mask);
  manager.BlurUIMask(mask);
  EXPECT_THAT(RecordFrame(), IsEmpty());
  EXPECT_THAT(*manager.UIBlurMaskList(), SizeIs(2));
  EXPECT_THAT(log->AllLines(), IsEmpty());

  UseFeatures({nullptr, feature});
  manager.Init();
  manager.BlurUIMask(mask);
  EXPECT_THAT(log->Lines(LogLevel::Info), ElementsAre(HasSubstr("from the pipeline asset failed"), kNoFeature));
}

TEST_F(BlurTest, AnAssetWithoutAFirstFeatureFailsInitAfterTheListIsReplaced) {
  manager.Init();
  manager.BlurUIMask(mask);
  const auto init_with = [&](const std::string& renderers) {
    Graphics::SetActivePipeline(
        assets.Load(renderers, R"({"type": "Pipeline", "fields": {"renderers": )" + renderers + "}}"));
    manager.Init();
  };
  for (const char* absent : {"null", "[null]", R"([{"features": null}])"})
    EXPECT_THROW(init_with(absent), NullReferenceError) << absent;
  for (const char* empty : {"[]", R"([{"features": []}])"})
    EXPECT_THROW(init_with(empty), IndexOutOfRangeError) << empty;

  EXPECT_THAT(*manager.UIBlurMaskList(), IsEmpty());
  manager.SetDisableBlur(true);
  EXPECT_TRUE(settings.DisRun) << "the feature found before stays";
}

TEST_F(BlurTest, AMaskKeepsItsFirstTextureUntilItIsDestroyed) {
  SetScreen(1081, 1921);
  const auto texture = mask->RenderTexture();
  const PixelStore* store = texture->store().get();
  EXPECT_EQ(texture->descriptor(), (TextureDescriptor{540, 960, 0}));
  SetScreen(1920, 1080);
  EXPECT_EQ(mask->RenderTexture(), texture);

  mask->Destroy();
  EXPECT_FALSE(IsPresent(texture));
  EXPECT_EQ(Texture::TakeTemporary(540, 960, 0)->store().get(), store);
}

TEST_F(BlurTest, AStoredRawImageServesWhileItExists) {
  world.LoadScene(*assets.Load<SceneAsset>("Scene", R"({"type": "Scene", "fields": {"objects": [
    {"name": "Other", "components": [{"id": 1, "type": "UI.RawImage"}]},
    {"name": "Own", "components": [{"type": "UI.RawImage"},
                                   {"type": "Tovra.UI.UIBlurMask", "fields": {"m_BlurMask": 1}}]}]}})"));
  const auto stored = world.Find("Own")->FindComponent<UIBlurMask>();
  EXPECT_EQ(stored->BlurMask()->scene_object().name(), "Other");
  world.Find("Other")->Destroy();
  EXPECT_EQ(stored->BlurMask()->scene_object().name(), "Own");
}

}  // namespace
