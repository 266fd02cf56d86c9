#include "character/teleporter.h"

#include <optional>

#include "platform/core/file.h"
#include "platform/kit/actor.h"
#include "platform/kit/brain.h"
#include "platform/physics/collider.h"
#include "support/world_fixture.h"

namespace {

using namespace platform;
using namespace platform::physics;
using testing::ElementsAre;
using testing::HasSubstr;
using tovra_test::IsAt;

class Teleport : public tovra_test::WorldFixture {
 protected:
  std::shared_ptr<Teleporter> AddGate(const Vector3& at, const Vector3& target) {
    const auto gate = Place("gate", at);
    gate->AddComponent<BoxCollider>()->trigger = true;
    auto teleporter = gate->AddComponent<Teleporter>();
    teleporter->target = Shared(Place("target", target)->transform());
    return teleporter;
  }

  std::shared_ptr<SceneObject> parent = Place("parent", {0, -3, 0});
  std::shared_ptr<SceneObject> child = Place("child", {0, 3, 0}, parent.get());
  std::shared_ptr<Collider> collider = child->AddComponent<SphereCollider>();
};

TEST_F(Teleport, PlacesTheCollidersObjectAndItsBody) {
  AddGate({0, 0, 0}, {20, 5, 0});
  const Quaternion turn = glm::angleAxis(1.f, Vector3(0, 1, 0));
  parent->transform().local_rotation = turn;
  parent->transform().local_scale = Vector3(2);
  const struct {
    const char* what;
    SceneObject* body;
    Vector3 parent_after;
  } cases[] = {{"no body", nullptr, {0, -3, 0}},
               {"body on the collider's object", child.get(), {0, -3, 0}},
               {"body on the parent", parent.get(), {20, 5, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto body = c.body ? c.body->AddComponent<RigidBody>() : nullptr;
    child->transform().set_position({0, 0, 0});
    RunFrames(2);
    EXPECT_THAT(child->transform().position(), IsAt(20, 5, 0));
    EXPECT_EQ(parent->transform().position(), c.parent_after);
    EXPECT_EQ(child->transform().rotation(), turn);
    if (body) body->Destroy();
  }
}

TEST_F(Teleport, WithoutATargetNothingMovesAndLaterContactsWork) {
  parent->AddComponent<RigidBody>();
  const auto teleporter = AddGate({0, 0, 0}, {20, 0, 0});
  const auto enter = [&] {
    collider->set_enabled(false);
    collider->set_enabled(true);
    RunFrames(1);
  };
  teleporter->target->Destroy();
  enter();
  teleporter->target = nullptr;
  enter();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("gate (Teleporter) has no target: it has been destroyed."),
                                        HasSubstr("gate (Teleporter) has no target.")));
  EXPECT_THAT(parent->transform().position(), IsAt(0, -3, 0));
  EXPECT_THAT(child->transform().position(), IsAt(0, 0, 0));

  teleporter->target = Shared(Place("new target", {0, 0, 9})->transform());
  enter();
  EXPECT_THAT(child->transform().position(), IsAt(0, 0, 9));
}

TEST_F(Teleport, TwoThatTargetEachOtherMoveAColliderOncePerStep) {
  AddGate({0, 0, 0}, {20, 0, 0});
  AddGate({20, 0, 0}, {0, 0, 0});
  for (const float x : {20.f, 0.f, 20.f, 0.f}) {
    RunFrames(1);
    EXPECT_THAT(child->transform().position(), IsAt(x, 0, 0));
  }
}

struct FullAhead : kit::InputHandler {
  Vector2 ReadVector(std::string_view) override { return {0, 1}; }
};

// Added after the teleporter, it sees the collider at the target before the actor moves on.
struct Arrival : Component, TriggerHandler {
  std::optional<Vector3> position;
  void OnColliderEntered(Collider& collider) override { position = collider.transform().position(); }
};

struct SampleFlight : tovra_test::WorldFixture, testing::WithParamInterface<float> {};

TEST_P(SampleFlight, LandsAtTheTargetWhateverTheFrameTime) {
  tovra_test::AssetTexts assets;
  world.LoadScene(
      *assets.Load<SceneAsset>("Character/Flight", ReadFile(TOVRA_SAMPLE_DIR "/content/Character/Flight.json")));
  world.Find("Flyer")->FindComponent<kit::Brain>()->input_handler = std::make_shared<FullAhead>();
  const auto arrival = world.Find("Gate")->AddComponent<Arrival>();
  while (!arrival->position && loop.frame_count() < 1000) RunFrames(1, GetParam());
  EXPECT_EQ(arrival->position, Vector3(40, 12, -25));
  EXPECT_EQ(world.Find("Flyer")->FindComponent<kit::Actor>()->velocity, Vector3(0, 0, 10));
  if (GetParam() < 0.05f) {
    EXPECT_NEAR(loop.time(), 2, 0.1);
  }
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, SampleFlight, testing::Values(1 / 240.f, 1 / 30.f, 0.2f, 0.7f, 60.f));

}  // namespace
