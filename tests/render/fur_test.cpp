// Both fur features, by what they ask of the device.
#include <gmock/gmock.h>

#include <cmath>

#include "render/custom_render_pass_feature.h"
#include "render/fur_render_feature.h"
#include "support/allocation_counter.h"
#include "support/error_text.h"
#include "support/render_stage.h"

namespace {

using namespace platform;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using Texts = std::vector<std::string>;

template <class Feature>
struct FurTest : testing::Test, tovra_test::RecordingStage {
  FurTest() {
    device.watched = PropertyIdOf("_FUR_OFFSET");
    settings.filterSettings.PassNames = Texts{"base", "layer"};
    UseFeatures({feature});
    AddCamera();
  }

  std::vector<float> Offsets(int shells) {
    settings.PassLayerNum = shells;
    RecordFrame();
    std::vector<float> offsets;
    for (const Vector4& value : device.values) offsets.push_back(value.x);
    return offsets;
  }

  std::shared_ptr<Feature> feature = std::make_shared<Feature>();
  typename Feature::PassSettings& settings = *feature->settings;
  std::shared_ptr<MeshRenderer> furry = AddQuad(TaggedMaterial("Fur", {"base", "layer", "third"}));
};
using Features = testing::Types<FurRenderFeature, CustomRenderPassFeature>;
TYPED_TEST_SUITE(FurTest, Features);

TYPED_TEST(FurTest, ShellOffsetsAreSinglePrecisionMultiplesOfTheStep) {
  const std::vector<float> twenty = this->Offsets(20);
  ASSERT_THAT(twenty, SizeIs(20));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(twenty[i], 0.05f * static_cast<float>(i));
  EXPECT_EQ(twenty.back(), 0.95f);
  EXPECT_EQ(this->Offsets(10).back(), std::nextafter(0.9f, 1.f));
  for (const int shells : {1, 0, -5}) EXPECT_THAT(this->Offsets(shells), ElementsAre(0.f));
}

TYPED_TEST(FurTest, TheFirstTwoPassNamesAreDrawnAndFewerSetNothing) {
  this->settings.PassLayerNum = 4;
  this->settings.filterSettings.PassNames = Texts{"base", "layer", "third"};
  EXPECT_THAT(this->RecordFrame(), ElementsAre("draw base", "draw layer", "draw layer", "draw layer"));

  // It shows the value that the shells have left behind.
  this->AddQuad(this->TaggedMaterial("Plain", {"Surface"}));
  for (const auto& names : {fur::PassNameList(Texts{"base"}), fur::PassNameList(Texts{}), fur::PassNameList()}) {
    this->settings.filterSettings.PassNames = names;
    this->feature->Validate();
    EXPECT_THAT(this->RecordFrame(), ElementsAre("draw Surface"));
    EXPECT_EQ(this->device.values.at(0).x, 0.75f);
  }
}

TYPED_TEST(FurTest, ChangesOtherThanTheShellCountWaitForTheNextCreate) {
  this->AddQuad(this->TaggedMaterial("Plain", {"Surface"}));
  this->settings.PassLayerNum = 1;
  this->RunFrame();
  this->settings.PassEvent = PassEvent::BeforeAnything;
  this->settings.filterSettings.PassNames = Texts{"third", "layer"};
  EXPECT_THAT(this->RecordFrame(), ElementsAre("draw Surface", "draw base"));
  this->feature->Validate();

  // The wrong way round, which is taken as it stands.
  this->settings.QueueMin = 2001;
  this->settings.QueueMax = 1999;
  EXPECT_THAT(this->RecordFrame(), ElementsAre("draw third", "draw Surface"));
  this->feature->Validate();
  EXPECT_THAT(this->RecordFrame(), ElementsAre("draw Surface"));
}

TYPED_TEST(FurTest, ShouldRenderTheQueueKindAndTheKindOfCameraChangeNothing) {
  this->settings.PassLayerNum = 1;
  this->settings.ShouldRender = false;
  this->settings.filterSettings.RenderQueueType = QueueKind::Transparent;
  this->AddQuad(this->furry->material, {9, 0, 9});
  this->AddCamera()->is_scene_view = true;
  this->RecordFrame();
  EXPECT_THAT(this->device.places, ElementsAre(0, 9, 0, 9));
}

TYPED_TEST(FurTest, ABadQueueBoundFailsCreationAndTheLastGoodPassStays) {
  this->RunFrame();
  const auto other = std::make_shared<TypeParam>();
  other->Create();
  EXPECT_EQ(TypeParam::instance.lock(), other);

  const auto create = [&] { this->feature->Create(); };
  this->settings.QueueMax = 5001;
  EXPECT_EQ(tovra_test::ErrorText<ArgumentOutOfRangeError>(create),
            "The upper bound must be at least 0 and at most 5000.");
  this->settings.QueueMin = -1;
  EXPECT_EQ(tovra_test::ErrorText<ArgumentOutOfRangeError>(create),
            "The lower bound must be at least 0 and at most 5000.");
  EXPECT_EQ(TypeParam::instance.lock(), this->feature);
  EXPECT_THAT(this->RecordFrame(), SizeIs(20));
}

TYPED_TEST(FurTest, AFeatureThatNeverGotAPassDrawsNothing) {
  this->settings.QueueMax = 5001;
  EXPECT_THAT(this->RecordFrame(), IsEmpty());
  EXPECT_THAT(this->RecordFrame(), IsEmpty());
  EXPECT_THAT(this->log->AllLines(), ElementsAre(HasSubstr("The upper bound")));
}

TYPED_TEST(FurTest, AWarmFrameAllocatesNothing) {
  this->device.recording = false;
  this->settings.PassLayerNum = 200;
  this->RunFrame();
  this->RunFrame();
  const long before = tovra_test::g_allocations;
  this->RunFrame();
  EXPECT_EQ(tovra_test::g_allocations - before, 0);
}

TEST(FurFeaturesTest, EachHasItsOwnStoredNamesDefaultTagsAndInstance) {
  tovra_test::RecordingStage stage;
  const auto pipeline = stage.assets.Load("Pipeline", R"({"type": "Pipeline",
    "fields": {"renderers": [{"features": [1, 2]}]},
    "objects": [
      {"id": 1, "type": "FurRenderFeature",
       "fields": {"settings": {"PassLayerNum": 2, "filterSettings": {"LayerMask": 1}}}},
      {"id": 2, "type": "CustomRenderPassFeature",
       "fields": {"settings": {"PassLayerNum": 2, "filterSettings": {"layerMask": 2}}}}]})");
  EXPECT_EQ(FurRenderFeature::instance.lock(), pipeline->sub_objects()[0]);
  EXPECT_EQ(CustomRenderPassFeature::instance.lock(), pipeline->sub_objects()[1]);

  Graphics::SetActivePipeline(pipeline);
  stage.AddCamera();
  const auto material = stage.TaggedMaterial("Fur", {"FurRendererBase", "FurRendererLayer", "Base", "Layer"});
  stage.AddQuad(material, {0, 0, 1});
  stage.AddQuad(material, {1, 0, 1})->scene_object().set_layer(1);
  EXPECT_THAT(stage.RecordFrame(),
              ElementsAre("draw FurRendererBase", "draw FurRendererLayer", "draw Base", "draw Layer"));
  EXPECT_THAT(stage.device.places, ElementsAre(0, 0, 1, 1));
}

TEST(FurFeaturesTest, TheStoredFormHasItsFieldsInOrderWithTheirDefaults) {
  std::string text = WriteAsset(FurRenderFeature());
  std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
  EXPECT_THAT(text, HasSubstr(R"("settings":{"passTag":"FurRenderer","ShouldRender":true,"PassLayerNum":20,)"
                              R"("QueueMin":2000,"QueueMax":5000,"PassEvent":400,"filterSettings":{)"
                              R"("RenderQueueType":0,"LayerMask":-1,)"
                              R"("PassNames":["FurRendererBase","FurRendererLayer"]}})"));
}

}  // namespace
