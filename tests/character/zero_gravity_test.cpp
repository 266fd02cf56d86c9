#include "character/zero_gravity.h"

#include <cmath>

#include "platform/kit/state_machine.h"
#include "support/world_fixture.h"

namespace {

using namespace platform;
using namespace platform::kit;
using testing::ElementsAre;
using testing::HasSubstr;
using tovra_test::IsAt;
using tovra_test::IsNear;

constexpr Vector3 kRight{1, 0, 0}, kUp{0, 1, 0}, kForward{0, 0, 1};

// The turn convention, written out without quaternions.
Vector3 Turned(const Vector3& v, float degrees, const Vector3& axis) {
  const float c = std::cos(glm::radians(degrees)), s = std::sin(glm::radians(degrees));
  return v * c + glm::cross(axis, v) * s + axis * glm::dot(axis, v) * (1 - c);
}

struct Pilot : InputHandler, Actions {
  bool ReadOnOff(std::string_view action) override { return action == "Jump" ? jump : action == "Crouch" && crouch; }
  float ReadNumber(std::string_view action) override { return action == "Pitch" ? pitch : action == "Roll" ? roll : 0; }
  Vector2 ReadVector(std::string_view action) override { return action == "Movement" ? movement : Vector2(0); }
};

struct Rest : State {
  void UpdateBehaviour(float) override {}
};

// The character is its own external reference, so that it does not yaw unless a test says so.
class Flight : public tovra_test::WorldFixture {
 protected:
  Flight() { Build("{}"); }

  void Build(const std::string& fields, const std::string& reference = R"({"externalReference": 1})") {
    if (actor) actor->scene_object().Destroy();
    LoadObjects(R"([{"id": 1, "components": [{"id": 2, "type": "ZeroGravity", "fields": )" + fields +
                R"(}, {"type": "Kit.StateMachine", "fields": {"initialState": 2, "movementReference": )" + reference +
                R"(}}, {"type": "Kit.Brain"}, {"type": "Kit.Actor"}]}])");
    actor = world.FindComponents<Actor>().at(0);
    machine = world.FindComponents<StateMachine>().at(0);
    state = world.FindComponents<ZeroGravity>().at(0);
    world.FindComponents<Brain>().at(0)->input_handler = pilot;
  }

  void HeadFor(const Quaternion& rotation) {
    const auto camera = Place("camera");
    camera->transform().local_rotation = rotation;
    machine->movement_reference().external_reference = Shared(camera->transform());
  }

  // By how many degrees the next step pitches the character.
  float PitchOfStep(float seconds) {
    const Vector3 forward = actor->forward(), up = actor->up();
    RunFrames(1, seconds);
    return glm::degrees(std::atan2(-glm::dot(actor->forward(), up), glm::dot(actor->forward(), forward)));
  }

  std::shared_ptr<Pilot> pilot = std::make_shared<Pilot>();
  std::shared_ptr<Actor> actor;
  std::shared_ptr<StateMachine> machine;
  std::shared_ptr<ZeroGravity> state;
};

TEST_F(Flight, PitchesThenRollsAboutItsCenterWithTheSignsItWasCreatedWith) {
  pilot->pitch = 1;
  pilot->roll = 0.5f;
  const struct {
    const char* fields;
    float pitch, roll;
  } cases[] = {{"{}", 36, -18},
               {R"({"invertPitch": true})", -36, -18},
               {R"({"invertRoll": true})", 36, 18},
               {R"({"pitchAngularSpeed": 50, "rollAngularSpeed": 300, "rollLerpAcceleration": 2.5})", 10, -15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    Build(c.fields);
    state->invertPitch = !state->invertPitch;
    state->invertRoll = !state->invertRoll;
    actor->center_offset = {0, 2, 0};
    RunFrames(1, 0.2f);
    const Vector3 forward = Turned(kForward, c.pitch, kRight);
    const Vector3 up = Turned(Turned(kUp, c.pitch, kRight), c.roll, forward);
    EXPECT_THAT(actor->forward(), IsNear(forward, 1e-5f));
    EXPECT_THAT(actor->up(), IsNear(up, 1e-5f));
    EXPECT_THAT(actor->center(), IsAt(0, 2, 0));
  }
}

TEST_F(Flight, TheIncrementBuildsUpFadesFreezesAndSurvivesLeaving) {
  pilot->pitch = 1;
  EXPECT_NEAR(PitchOfStep(0.1f), 9, 1e-3);
  EXPECT_NEAR(PitchOfStep(0.1f), 13.5, 1e-3);
  pilot->pitch = 0;
  EXPECT_NEAR(PitchOfStep(0.1f), 6.75, 1e-3);
  state->pitchLerpAcceleration = 0;
  EXPECT_NEAR(PitchOfStep(0.01f), 6.75, 1e-3);

  machine->RequestTransition(actor->scene_object().AddComponent<Rest>());
  EXPECT_NEAR(PitchOfStep(0.1f), 0, 1e-3);
  EXPECT_TRUE(!actor->root_motion && actor->never_grounded && !actor->rotation_constraint);
  machine->RequestTransition(state);
  EXPECT_NEAR(PitchOfStep(0.1f), 6.75, 1e-3);
}

TEST_F(Flight, TheHeadingBlendsTowardTheProjectedReference) {
  // Looks to the left and 60 degrees down, which projects to (-0.5, 0, 0).
  HeadFor(glm::angleAxis(glm::radians(-90.f), kUp) * glm::angleAxis(glm::radians(60.f), kRight));
  RunFrames(1, 0.1f);
  EXPECT_THAT(actor->forward(), IsNear(glm::normalize(Vector3(-0.25f, 0, 0.5f)), 1e-5f));
  RunFrames(1, 0.2f);
  EXPECT_THAT(actor->forward(), IsAt(-1, 0, 0));
  EXPECT_THAT(actor->up(), IsAt(0, 1, 0));
}

TEST_F(Flight, AReferenceAlongUpOrBehindCausesNoSpin) {
  const struct {
    float degrees;
    Vector3 axis;
    float seconds;
  } cases[] = {{90, kRight, 0.02f},       {90, kRight, 0.2f}, {-90, kRight, 0.25f},
               {-90.0001f, kRight, 0.2f}, {180, kUp, 0.02f},  {180, kUp, 0.1f}};
  for (const auto& c : cases)
    for (float tilt = 0; tilt < 6; tilt += 0.37f) {
      const Quaternion start = glm::angleAxis(tilt, glm::normalize(Vector3(1, 2, 3)));
      actor->transform().local_rotation = start;
      HeadFor(start * glm::angleAxis(glm::radians(c.degrees), c.axis));
      RunFrames(3, c.seconds);
      EXPECT_THAT(actor->forward(), IsNear(start * kForward, 1e-4f)) << c.degrees << " " << c.seconds << " " << tilt;
    }
}

TEST_F(Flight, TheAxesStayTrueOverAMillionSteps) {
  HeadFor(glm::angleAxis(1.f, kUp));
  pilot->pitch = 0.7f;
  pilot->roll = -0.4f;
  RunFrames(1);
  for (int i = 0; i < 1'000'000; ++i) state->UpdateBehaviour(0.02f);
  EXPECT_NEAR(glm::length(actor->forward()), 1, 1e-5);
  EXPECT_NEAR(glm::length(actor->up()), 1, 1e-5);
  EXPECT_THAT(glm::cross(actor->up(), actor->forward()), IsNear(actor->transform().right(), 1e-5f));
}

TEST_F(Flight, OneStepOfVelocity) {
  const struct {
    const char* what;
    Actions input;
    Vector3 before, after;
  } cases[] = {
      {"accelerates", {.movement = {0, 1}}, {0, 0, 0}, {0, 0, 2}},
      {"lands on the target", {.movement = {0.5f, 0}}, {4.1f, 0.3f, -0.7f}, {5, 0, 0}},
      {"decelerates, also along up", {}, {0, 4, 0}, {0, 3.5f, 0}},
      {"undetected movement decelerates", {.movement = {1e-6f, 0}}, {4, 0, 0}, {3.5f, 0, 0}},
      {"rises at the acceleration", {.jump = true}, {4, 0, 0}, {3.5f, 2, 0}},
      {"sinks", {.crouch = true}, {0, -4, 0}, {0, -5.5f, 0}},
      {"jump wins", {.jump = true, .crouch = true}, {0, 9, 0}, {0, 10, 0}},
  };
  Build(R"({"acceleration": 16, "deceleration": 4})");
  for (const auto& c : cases) {
    static_cast<Actions&>(*pilot) = c.input;
    actor->velocity = c.before;
    RunFrames(1, 0.125f);
    EXPECT_EQ(actor->velocity, c.after) << c.what;
  }
}

TEST_F(Flight, UpIsTheCharactersOwn) {
  actor->Roll(90, actor->center());
  pilot->jump = true;
  RunFrames(1, 0.1f);
  EXPECT_THAT(actor->velocity, IsAt(-2, 0, 0));
  EXPECT_THAT(actor->center(), IsAt(-0.2f, 0, 0));
}

TEST_F(Flight, AMissingReferenceFailsEachStepAfterTheTurns) {
  pilot->pitch = 1;
  pilot->movement = {0, 1};
  for (const auto& [reference, error] :
       {std::pair("{}", "has no external reference"), std::pair("null", "has no movement reference")}) {
    Build("{}", reference);
    EXPECT_NEAR(PitchOfStep(0.1f), 9, 1e-3);
    EXPECT_NEAR(PitchOfStep(0.1f), 13.5, 1e-3);
    EXPECT_EQ(actor->velocity, Vector3(0));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(error), HasSubstr(error)));
  }
}

TEST_F(Flight, AMissingActorOrMachineIsAnErrorAndAMissingBrainIsNot) {
  pilot->pitch = 1;
  RunFrames(1);
  world.FindComponents<Brain>().at(0)->Destroy();
  EXPECT_NEAR(PitchOfStep(0.2f), 0, 1e-3);
  actor->Destroy();
  RunFrames(1);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("(ZeroGravity) has no actor")));

  const auto stray = Place("stray");
  stray->AddComponent<Actor>();
  machine->RequestTransition(stray->AddComponent<ZeroGravity>());
  RunFrames(1);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("stray (ZeroGravity) has no state machine.")));
}

}  // namespace
