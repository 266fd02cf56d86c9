// The order and the values of what the pipeline asks of its device.
#include <gmock/gmock.h>

#include <functional>

#include "support/error_text.h"
#include "support/render_stage.h"

namespace {

using namespace platform;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using tovra_test::ErrorText;

using Work = std::function<void(RenderContext&, CameraFrame&)>;

// Runs whatever a test hands it, and counts the cleanups so that a test can see them happen even
// when the work raised.
struct WorkPass : RenderPass {
  Work work;
  int cleanups = 0;

  void Execute(RenderContext& context, CameraFrame& frame) override { work(context, frame); }
  void FrameCleanup(CommandBuffer&) override { ++cleanups; }
};

struct ListFeature : RenderFeature {
  std::vector<std::shared_ptr<RenderPass>> passes;
  int creations = 0;

  void Create() override { ++creations; }
  void AddRenderPasses(Renderer& renderer, CameraFrame&) override {
    // Enqueues the whole list in each frame, null entries included, so a pass added between two
    // frames takes part from the next one.
    for (const auto& pass : passes) renderer.Enqueue(pass);
  }
};

struct PipelineTest : testing::Test, tovra_test::RecordingStage {
  // The null ahead of the real feature makes each test in this fixture also check that an empty
  // entry is skipped. The members are initialised before this body runs, so feature already
  // exists.
  PipelineTest() { UseFeatures({nullptr, feature}); }

  std::shared_ptr<WorkPass> AddPass(Work work, PassEvent event = PassEvent::AfterEverything) {
    const auto pass = std::make_shared<WorkPass>();
    pass->work = std::move(work);
    pass->event = event;
    feature->passes.push_back(pass);
    return pass;
  }

  // A pass that only leaves its name in the device's record.
  void AddMarker(const std::string& name, PassEvent event) {
    AddPass([this, name](auto&, auto&) { device.calls.push_back(name); }, event);
  }

  std::shared_ptr<ListFeature> feature = std::make_shared<ListFeature>();
  std::shared_ptr<Camera> camera = AddCamera();
  std::shared_ptr<Material> plain = TaggedMaterial("Plain", {"Surface"});
};

TEST_F(PipelineTest, PassesRunByEventAndInQueueOrderWithinOne) {
  AddQuad(plain);
  AddMarker("last", PassEvent::AfterEverything);
  AddMarker("sky 1", PassEvent::AfterSky);
  // An empty pass in the queue has to be passed over without disturbing its neighbours.
  feature->passes.push_back(nullptr);
  AddMarker("first", PassEvent::BeforeAnything);
  AddMarker("sky 2", PassEvent::AfterSky);
  // An event need not be one of the named values: 399 falls after the surface draw and before
  // AfterSky, and is sorted by its number.
  AddMarker("between", PassEvent{399});
  EXPECT_THAT(RecordFrame(), ElementsAre("first", "draw Surface", "between", "sky 1", "sky 2", "last"));

  feature->switched_on = false;
  EXPECT_THAT(RecordFrame(), ElementsAre("draw Surface"));
}

TEST_F(PipelineTest, FeaturesAreCreatedWhenARendererIsBuiltAndWhenValidated) {
  RunFrame();
  RunFrame();
  EXPECT_EQ(feature->creations, 1);
  // Validate creates the feature again although its renderer is still the same; the two frames
  // before shared a single creation.
  feature->Validate();
  EXPECT_EQ(feature->creations, 2);
  UseFeatures({feature});
  RunFrame();
  EXPECT_EQ(feature->creations, 3);
}

TEST_F(PipelineTest, OpaqueGoesByQueueThenNearestFirstAndTransparentFarthestFirst) {
  const auto early = TaggedMaterial("Early", {"Surface"});
  early->queue = 1000;
  const auto glass = TaggedMaterial("Glass", {"Surface"});
  glass->queue = QueueRange::kFirstTransparent;
  // The x of each quad is the rank it should be drawn at, and z sets its distance. The early quad
  // is the farthest but wins by its queue of 1000; the plain ones then go 10 before 20, the glass
  // ones 20 before 10.
  AddQuad(glass, {5, 0, 10});
  AddQuad(plain, {3, 0, 20});
  AddQuad(glass, {4, 0, 20});
  AddQuad(plain, {2, 0, 10});
  AddQuad(early, {1, 0, 30});
  RecordFrame();
  EXPECT_THAT(device.places, ElementsAre(1, 2, 3, 4, 5));
}

TEST_F(PipelineTest, OnlyRunningCompleteRenderersOnTheCamerasLayersAreDrawn) {
  // Clears bit 5 alone, so layer 31, the top bit of a 32-bit mask, stays visible.
  camera->culling_mask = ~(1 << 5);
  AddQuad(plain, {1, 0, 0})->scene_object().set_layer(31);
  // From here on each quad fails a single condition: layer, enabled state, life, mesh, material,
  // shader, or a shader tag the pipeline draws. They are left out silently, as the empty log
  // shows.
  AddQuad(plain)->scene_object().set_layer(5);
  AddQuad(plain)->set_enabled(false);
  AddQuad(plain)->scene_object().Destroy();
  AddQuad(plain)->mesh.reset();
  AddQuad(nullptr);
  AddQuad(assets.Load<Material>("NoShader", R"({"type": "Material"})"));
  AddQuad(TaggedMaterial("Other", {"Outline"}));
  RecordFrame();
  EXPECT_THAT(device.places, ElementsAre(1));
  EXPECT_THAT(log->AllLines(), IsEmpty());
}

TEST_F(PipelineTest, AFilterPassesByQueueLayerRenderingLayerAndMotionVectors) {
  // The renderer pointer is null, so Passes has to decide from the values stored beside it.
  const CulledRenderer renderer{nullptr, plain, Matrix4x4(1.f), 1.f, 3, 0b10, true};
  const QueueRange exact(2000, 2000);
  EXPECT_TRUE((DrawFilter{exact, 1 << 3, 0b10}.Passes(renderer)));
  // Each filter misses in one respect. The first two ranges stop just short of queue 2000 on
  // either side, the third runs backwards and so holds nothing, and the last demands the absence
  // of motion vectors or the like by its final flag alone.
  for (const DrawFilter& filter : {DrawFilter{{2001, 5000}},
                                   {{0, 1999}},
                                   {{5000, 0}},
                                   {exact, 1 << 4},
                                   {exact, 1 << 3, 0b01},
                                   {exact, 1 << 3, 0b10, true}})
    EXPECT_FALSE(filter.Passes(renderer));
}

TEST_F(PipelineTest, CamerasDrawInTheirOrderAndOneWithoutAConfigurationIsReported) {
  std::vector<const Camera*> seen;
  AddPass([&](auto&, CameraFrame& frame) { seen.push_back(&frame.camera); });
  // There is no configuration with index 1, so this camera is reported and skipped while the
  // others still draw.
  AddCamera()->renderer_index = 1;
  const auto later = AddCamera();
  const auto earlier = AddCamera();
  // Moves the last camera added to the front; the two with equal order keep the order they were
  // added in.
  earlier->order = -1;
  RunFrame();
  EXPECT_THAT(seen, ElementsAre(earlier.get(), camera.get(), later.get()));
  EXPECT_THAT(log->AllLines(), ElementsAre(HasSubstr("has no renderer configuration 1")));
}

TEST_F(PipelineTest, WithoutARunningCameraNoDeviceIsNeeded) {
  camera->set_enabled(false);
  Graphics::SetDevice(nullptr);
  LoadSample();
  // The sample brings a camera of its own, which has to be off as well, or the frame would need
  // the device that was just removed.
  world.Find("FurCamera")->SetActive(false);
  RunFrame();
  EXPECT_THAT(log->AllLines(), IsEmpty());
  EXPECT_EQ(drawing().screen(), nullptr);
}

TEST_F(PipelineTest, AMaterialsValueHidesTheGlobalOneWhichOutlastsTheFrame) {
  device.watched = PropertyIdOf("tint");
  const auto tinted = TaggedMaterial("Tinted", {"Surface"});
  tinted->values[device.watched] = Vector4(7.f);
  AddQuad(plain);
  AddQuad(tinted);
  // Runs after the draws, so the first frame still reads zero for the plain quad. The second reads
  // the 3 left over from the first, while the tinted one keeps its own 7 throughout.
  AddPass([](RenderContext& context, auto&) {
    const auto cmd = CommandBuffer::Take("Tint");
    cmd->SetGlobal("tint", Vector4(3.f));
    context.Execute(*cmd);
  });
  RecordFrame();
  EXPECT_THAT(device.values, ElementsAre(Vector4(0.f), Vector4(7.f)));
  RecordFrame();
  EXPECT_THAT(device.values, ElementsAre(Vector4(3.f), Vector4(7.f)));
}

TEST_F(PipelineTest, AReturnedTextureIsNotHandedOutUnderTheCommandsRecordedBefore) {
  const auto two_passes = TaggedMaterial("Two", {"one", "two"});
  AddPass([&](RenderContext& context, CameraFrame& frame) {
    const PropertyId id = PropertyIdOf("scratch");
    const auto cmd = CommandBuffer::Take("Copies");
    const auto texture = Texture::TakeTemporary(8, 8, 0);
    cmd->Blit(frame.renderer.colour_target(), *texture);
    cmd->TakeTarget(id, texture->descriptor(), TextureFilter::Bilinear);
    cmd->Blit(*texture, id, two_passes);
    // The commands above are only recorded so far. If the target for "scratch", which has the same
    // size, were given this texture when they run, the last blit would read and write one texture.
    // The record must therefore show 8x8b as the destination.
    texture->Return();
    EXPECT_THROW(cmd->Blit(*texture, id), NullReferenceError);
    context.Execute(*cmd);
  });
  EXPECT_THAT(RecordFrame(), ElementsAre("copy 64x48a>8x8a", "blit one 8x8a>8x8b", "blit two 8x8a>8x8b"));
  RunFrame();
  // The 64x48 target and two of 8x8: the second frame reused them all.
  EXPECT_EQ(device.textures.size(), 3u);
}

TEST_F(PipelineTest, APassThatRaisesIsLoggedAndKeepsNothing) {
  const CommandBuffer* buffer = nullptr;
  const auto faulty = AddPass([&](RenderContext& context, CameraFrame& frame) {
    const auto cmd = CommandBuffer::Take("Faulty");
    buffer = cmd.get();
    const auto texture = Texture::TakeTemporary(8, 8, 0);
    cmd->InProfilingScope("scope", [&] {
      cmd->TakeTarget(PropertyIdOf("taken"), {4, 4}, TextureFilter::Nearest);
      cmd->Blit(frame.renderer.colour_target(), *texture);
      cmd->Blit(*texture, PropertyIdOf("taken"));
      // Raises when the buffer is executed, not while it is recorded, since the commands before it
      // do reach the device. The scope must still be closed, which is the "end" in the record.
      cmd->Blit(*texture, PropertyIdOf("missing"));
    });
    context.Execute(*cmd);
  });
  AddMarker("next", PassEvent::AfterEverything);

  // The second frame shows the same texture names as the first, so both textures went back to the
  // pool despite the error.
  for (int frame = 0; frame < 2; ++frame)
    EXPECT_THAT(RecordFrame(), ElementsAre("begin scope", "copy 64x48a>8x8a", "copy 8x8a>4x4a", "end", "next"));
  const auto names_both = AllOf(HasSubstr("'Faulty'"), HasSubstr("'missing' has not been taken"));
  EXPECT_THAT(log->Lines(LogLevel::Exception), ElementsAre(names_both, names_both));
  EXPECT_EQ(faulty->cleanups, 2);
  // Both buffers are held at once, so the pool has to hand out two different ones. The second is
  // the one the faulty pass used, and it must come back without its old commands.
  const auto first = CommandBuffer::Take("First");
  const auto second = CommandBuffer::Take("Second");
  EXPECT_EQ(second.get(), buffer);
  EXPECT_THAT(second->commands(), IsEmpty());
}

TEST_F(PipelineTest, TextureSizesAndThePoolAreBounded) {
  // Sides below 1 are raised to 1, whereas one above the limit is refused with an error.
  EXPECT_EQ(Texture::TakeTemporary(0, -3, 0)->descriptor(), (TextureDescriptor{1, 1, 0}));
  EXPECT_THROW(Texture::TakeTemporary(1, PixelStore::kMaxSide + 1, 0), ArgumentOutOfRangeError);
  // Each width needs a new screen texture, so a hundred sizes would pile up if those no longer
  // used were not released.
  for (int width = 100; width < 200; ++width) {
    SetScreen(width, 10);
    RunFrame();
  }
  EXPECT_EQ(drawing().screen()->descriptor().width, 199);
  EXPECT_LE(device.alive.size(), 10u);
}

TEST_F(PipelineTest, BadFilesNameTheFileAndTheEntry) {
  // The first string continues the JSON after the type key, so it supplies the type's name and any
  // further members; the second is a part of the message expected.
  const std::pair<const char*, const char*> cases[] = {
      {R"("Pipeline", "objects": [{"id": 1, "type": "Bloom"}])", "objects[0].type"},
      {R"("Pipeline", "objects": [{"id": 1, "type": "RenderFeature"}])", "cannot be created"},
      {R"("Pipeline", "fields": {"renderers": [{"features": [4]}]})", "renderers[0].features[0]"},
      {R"("Pipeline", "fields": {"renderers": [{"features": [0]}]})", "not a RenderFeature"},
      {R"("UIBlurFeature", "fields": {"settings": null})", "fields.settings"},
      {R"("FurRenderFeature", "fields": {"settings": {"PassLayerNum": 3000000000}})", "PassLayerNum"},
      {R"("SphereMesh", "fields": {"segments": 100000})", "from 4 to 256"},
      {R"("Material", "fields": {"queue": -1})", "from 0 to 5000"},
      {R"("Material", "fields": {"values": [{"name": "a", "value": [1, 2, 3, 4, 5]}]})", "1 to 4 numbers"},
      {R"("Material", "fields": {"values": [{"name": "a"}, {"name": "a"}]})", "given twice"},
      {R"("Scene", "fields": {"objects": [{"components": [{"type": "Camera", "fields": {"depthRange": [0, 1]}}]}]})",
       "0 < near < far"},
      {R"("Scene", "fields": {"objects": [{"components": [{"type": "Tovra.UI.UIBlurMask"}]}]})", "UI.RawImage"},
  };
  for (const auto& [text, reason] : cases) {
    const std::string file = std::string(R"({"type": )") + text + "}";
    EXPECT_THAT(ErrorText<DataError>([&] { assets.Load("Bad", file); }),
                AllOf(HasSubstr("Bad.json"), HasSubstr(reason)));
  }
}

TEST_F(PipelineTest, TheSamplesAssetsSurviveWritingAndReading) {
  LoadSample();
  for (const char* key : {"Render/Fur", "Render/FurShader", "Render/Sphere"}) {
    const std::string written = WriteAsset(*assets.Load(key));
    EXPECT_EQ(WriteAsset(*assets.Load(std::string("Copy/") + key, written)), written);
  }
  // Comparing texts alone would miss something that the writer leaves out both times, so the
  // values themselves are compared too.
  EXPECT_EQ(assets.Load<Material>("Copy/Render/Fur")->values, assets.Load<Material>("Render/Fur")->values);
}

}  // namespace
