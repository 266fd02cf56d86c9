// The fur pass and the blur pass against the same OpenGL calls made directly. Each side draws whole
// frames and waits for the driver, with the sample's shaders and in the same context.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "platform/gles/gl_mesh.h"
#include "platform/gles/gl_texture.h"
#include "platform/gles/gles_device.h"
#include "ratio_report.h"
#include "render/fur_render_feature.h"
#include "render/ui_blur_mgr.h"
#include "support/render_stage.h"

namespace {

using namespace platform;
using gles::GlMesh;
using gles::GlTexture;

// Measures whole frames of the fur and blur features against hand-written OpenGL that draws the
// same passes. A Stage loads the sample and runs the real pipeline once, which leaves its shader
// programs set up in the context. LastProgram then picks up the current program, so the direct
// side draws with the same shader and values. Measure runs both sides alike and waits for the
// driver after each frame.
constexpr int kShells = 20;

// The sample with only the furball's body in view, as a sphere of 4,096 triangles.
struct Stage : tovra_test::RenderStage {
  Stage(int width, int height) : RenderStage(MakeGlesDevice()) {
    SetScreen(width, height);
    LoadSample();
    for (const auto& renderer : world.FindComponents<MeshRenderer>()) renderer->set_enabled(false);
    body = world.Find("Body")->FindComponent<MeshRenderer>();
    // The renderers were all switched off just before, so the body is the one thing drawn.
    body->set_enabled(true);
    body->mesh = assets.Load<Mesh>("Sphere", R"({"type": "SphereMesh", "fields": {"segments": 64}})");
    FurRenderFeature::instance->settings->PassLayerNum = kShells;
    RunFrame();
  }

  std::shared_ptr<MeshRenderer> body;
};

struct BlurStage : Stage {
  BlurStage() : Stage(1080, 1920) {
    body->set_enabled(false);
    Tovra::UI::UIBlurMgr::Instance().Init();
  }

  void Blur() {
    Tovra::UI::UIBlurMgr::Instance().BlurUIMask(mask);
    RunFrame();
  }

  // Initialised after the Stage base, whose scene it needs, and before the constructor body calls
  // Init.
  std::shared_ptr<Tovra::UI::UIBlurMask> mask = AddMask();
};

// The program that the pipeline used last. It keeps the values that it was given, so the direct side
// sets only the one that changes.
struct LastProgram {
  explicit LastProgram(const char* changing) {
    // Must run right after the frame whose program is wanted, with the context current. If the
    // uniform isn't active in that program, the location is -1 and OpenGL ignores values set
    // through it.
    glGetIntegerv(GL_CURRENT_PROGRAM, &name);
    location = glGetUniformLocation(name, changing);
  }

  GLint name = 0;
  GLint location;
};

template <class Frame>
void Measure(benchmark::State& state, const Frame& frame) {
  // An untimed frame takes the first-use costs, and glFinish keeps its work from running into the
  // first timed one.
  frame();
  glFinish();
  for (auto _ : state) {
    frame();
    glFinish();
  }
  // OpenGL keeps an error flag until it is read, so one check after the loop covers the frames
  // before it.
  if (glGetError() != GL_NO_ERROR) state.SkipWithError("OpenGL reported an error");
}

void FurPass(benchmark::State& state) {
  Stage stage(540, 960);
  Measure(state, [&] { stage.RunFrame(); });
}

void FurDirect(benchmark::State& state) {
  Stage stage(540, 960);
  // The order matters: with 20 layers the last program drawn with is that of the shells. Only
  // after a frame with a single layer is the base program the last one.
  const LastProgram layer("_FUR_OFFSET");
  FurRenderFeature::instance->settings->PassLayerNum = 1;
  stage.RunFrame();
  const LastProgram base("_FUR_OFFSET");
  const GlMesh sphere(stage.body->mesh->MakeGeometry());
  const GlTexture screen({540, 960, 24}, TextureFilter::Bilinear);
  Measure(state, [&] {
    screen.Clear(Vector4(0, 0, 0, 1));
    glDisable(GL_BLEND);
    glUseProgram(base.name);
    glUniform1f(base.location, 0.f);
    sphere.Draw();
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glUseProgram(layer.name);
    // The base counts as shell 0, so 19 more follow, with offsets from 1/20 = 0.05 up to 19/20 =
    // 0.95.
    for (int i = 1; i < kShells; ++i) {
      glUniform1f(layer.location, 1.f / kShells * static_cast<float>(i));
      sphere.Draw();
    }
  });
}

void BlurPass(benchmark::State& state) {
  BlurStage stage;
  Measure(state, [&] { stage.Blur(); });
}

void BlurDirect(benchmark::State& state) {
  BlurStage stage;
  stage.Blur();
  const LastProgram blur("offsets");
  const GlMesh quad(QuadMesh().MakeGeometry());
  const auto texture = [](int divisor, int depth_bits) {
    return GlTexture({1080 / divisor, 1920 / divisor, depth_bits}, TextureFilter::Bilinear);
  };
  const GlTexture screen = texture(1, 24), picture = texture(4, 0), mask = texture(2, 0);
  // Two textures take turns, since a texture can't be read while it is being drawn to.
  const GlTexture first = texture(4, 24), second = texture(4, 24);
  const auto step = [&](float x, float y, const GlTexture& source, const GlTexture& destination) {
    destination.BindAsTarget();
    source.BindAsSource();
    // Offsets are in full-size pixels: 4 / 1080 equals 1 / 270, one texel of the quarter-size
    // texture, and 8 gives two.
    glUniform4f(blur.location, x / 1080, y / 1920, 0, 0);
    quad.Draw();
  };
  Measure(state, [&] {
    screen.Clear(Vector4(0, 0, 0, 1));
    picture.CopyFrom(screen);
    // Across and down, then again at twice the distance. The last step ends in first, which is
    // what the mask copies.
    step(4, 0, picture, second);
    step(0, 4, second, first);
    step(8, 0, first, second);
    step(0, 8, second, first);
    mask.CopyFrom(first);
  });
}

// Wall-clock time, because the driver may work on other threads that the CPU time of this one
// misses. It adds "/real_time" to the names, which the ratios below must repeat.
BENCHMARK(FurPass)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FurDirect)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BlurPass)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BlurDirect)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return tovra_bench::RunWithRatios(
      argc, argv,
      {{"FurPass/real_time", "FurDirect/real_time", 1.15}, {"BlurPass/real_time", "BlurDirect/real_time", 1.15}});
}
