// What the real driver draws.
#include <gmock/gmock.h>

#include "platform/gles/gles_device.h"
#include "render/fur_render_feature.h"
#include "render/ui_blur_mgr.h"
#include "support/pictures.h"
#include "support/render_stage.h"

namespace {

using namespace platform;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using tovra_test::Colour;
using tovra_test::ColourAt;
using tovra_test::Distance;
using tovra_test::SharpestEdge;

const Colour kBlack(0, 0, 0), kRed(255, 0, 0), kGreen(0, 255, 0);

struct PixelsTest : testing::Test, tovra_test::RenderStage {
  PixelsTest() : RenderStage(MakeGlesDevice()) {}

  Picture Draw() {
    // Each call runs a whole frame, so a second Draw also shows the effect of state kept from the
    // first.
    RunFrame();
    return drawing().screen()->Read();
  }

  // `state` is further fields of the pass, each followed by a comma.
  std::shared_ptr<Material> Paint(const std::string& key, const std::string& colour, const std::string& state = "") {
    return LoadMaterial(key, R"([{"tag": "Surface", )" + state +
                                 R"("fragment": ["out vec4 pixel;", "void main() { pixel = )" + colour + R"(; }"]}])");
  }
};

TEST_F(PixelsTest, XIsRightYIsUpAndNearHidesFar) {
  AddCamera();
  const auto green = Paint("Green", "vec4(0, 1, 0, 1)");
  green->queue = 2500;
  AddQuad(Paint("Red", "vec4(1, 0, 0, 1)"), {0.5f, 0.5f, 1.f});
  AddQuad(green, {0.f, 0.f, 1.5f});
  const Picture picture = Draw();
  // ColourAt counts y downwards from the top, so 0.45 lies in the upper half. Red and green
  // overlap at this first point, where red is nearer, at z 1 against 1.5.
  EXPECT_EQ(ColourAt(picture, 0.55, 0.45), kRed);
  EXPECT_EQ(ColourAt(picture, 0.45, 0.45), kGreen);
  EXPECT_EQ(ColourAt(picture, 0.55, 0.55), kGreen);
  EXPECT_EQ(ColourAt(picture, 0.05, 0.95), kBlack);
}

TEST_F(PixelsTest, BacksAreHiddenUnlessTwoSidedAndAMirroredFrontShows) {
  AddCamera();
  const auto quad = AddQuad(Paint("Red", "vec4(1, 0, 0, 1)"));
  // Mirroring reverses the winding of the quad's triangles, which must not turn its front into a
  // back.
  quad->transform().local_scale.x = -1;
  EXPECT_EQ(ColourAt(Draw(), 0.5, 0.5), kRed);
  // A half turn, which brings the back to the camera.
  quad->transform().local_rotation = Quaternion(0, 0, 1, 0);
  EXPECT_EQ(ColourAt(Draw(), 0.5, 0.5), kBlack);
  quad->material = Paint("Both", "vec4(0, 1, 0, 1)", R"("twoSided": true,)");
  EXPECT_EQ(ColourAt(Draw(), 0.5, 0.5), kGreen);
}

TEST_F(PixelsTest, ACameraWithoutABackgroundBlendsOverTheOneBefore) {
  const auto below = AddCamera();
  below->background = Vector4(1, 0, 0, 1);
  // With no layers to draw, this camera adds only its red background. Half green over it gives
  // 127.5 in both channels, so the comparison allows a difference of 1 from 128.
  below->culling_mask = 0;
  AddCamera()->background.reset();
  AddQuad(Paint("Glass", "vec4(0, 1, 0, 0.5)", R"("blend": true,)"));
  EXPECT_LE(Distance(ColourAt(Draw(), 0.5, 0.5), {128, 128, 0}), 1);
}

TEST_F(PixelsTest, AShaderThatDoesNotCompileIsLoggedOnceAndTheRestIsDrawn) {
  AddCamera();
  AddQuad(Paint("Broken", "noSuchColour"));
  AddQuad(Paint("Red", "vec4(1, 0, 0, 1)"), {0, 0, 2});
  // Together with Draw this makes two frames, so a single log entry shows that the error is not
  // repeated.
  RunFrame();
  EXPECT_EQ(ColourAt(Draw(), 0.5, 0.5), kRed);
  EXPECT_THAT(log->AllLines(), ElementsAre(AllOf(HasSubstr("'BrokenShader'"), HasSubstr("'Surface'"),
                                                 HasSubstr("fragment stage: 0:2"), HasSubstr("noSuchColour"))));
}

TEST_F(PixelsTest, MoreShellsWidenTheOutline) {
  SetScreen(270, 480);
  LoadSample();
  // With the backdrop gone, the pixels that are not black can be counted as the covered area.
  world.Find("Backdrop")->SetActive(false);
  // The first share must exceed 0.05 * 1.05 = 0.0525, and each later one must beat the share
  // before it by more than 5 percent.
  double narrower = 0.05;
  for (const int shells : {1, 2, 20}) {
    FurRenderFeature::instance->settings->PassLayerNum = shells;
    const double covered = tovra_test::Share(Draw(), [](Colour colour) { return colour != kBlack; });
    EXPECT_GT(covered, narrower * 1.05) << shells;
    narrower = covered;
  }
  EXPECT_THAT(log->AllLines(), IsEmpty());
}

TEST_F(PixelsTest, AMaskHoldsTheCamerasPictureBlurredAndKeepsIt) {
  SetScreen(540, 960);
  LoadSample();
  const auto mask = world.Find("Popup")->FindComponent<Tovra::UI::UIBlurMask>();
  auto& manager = Tovra::UI::UIBlurMgr::Instance();
  manager.Init();
  // This only asks for the blur; the picture is taken during the next frame and then stays until
  // asked for again, as the move of Furball shows.
  manager.BlurUIMask(mask);
  const Picture sharp = Draw();
  const Picture blurred = mask->RenderTexture()->Read();

  // Half the screen's width of 540.
  EXPECT_EQ(blurred.width, 270);
  tovra_test::ExpectSampleViewAndItsBlur(sharp, blurred);

  world.Find("Furball")->transform().local_position.y += 1;
  EXPECT_FALSE(Draw().rgba == sharp.rgba);
  EXPECT_TRUE(mask->RenderTexture()->Read().rgba == blurred.rgba);
  manager.BlurUIMask(mask);
  RunFrame();
  EXPECT_FALSE(mask->RenderTexture()->Read().rgba == blurred.rgba);
  EXPECT_THAT(log->AllLines(), IsEmpty());
}

}  // namespace
