/*
 * Runs a StateMachine through whole frames and checks which hooks of its states run, in what
 * order, and on which side of the actor's move. The states write their hooks into a trace owned by
 * the fixture, and each step hands over what was written and empties it. A state changes through
 * its own choice or through a request to the machine. Movement goes from the input handler through
 * the brain to the machine, which turns it into a direction by its movement reference.
 */
#include "platform/kit/state_machine.h"

#include <functional>

#include "support/error_text.h"
#include "support/world_fixture.h"

namespace {

using namespace platform;
using namespace platform::kit;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using tovra_test::IsAt;
using Trace = std::vector<std::string>;

// A state reference may be empty or lead to a destroyed state, as on the first entry, so it is
// checked before the name is read.
std::string NameOf(const Ref<State>& state) { return IsPresent(state) ? state->name() : "none"; }

// Enter, update and exit are written down in every test, the other hooks only with every_hook,
// which keeps most expected traces short. The fields next and open are the answers it gives to the
// machine.
struct TracedState : State {
  // AddState sets it right after creation. Note uses it unchecked, so it must be set before the
  // first hook runs.
  Trace* trace = nullptr;
  bool every_hook = false;
  bool open = true;
  Ref<State> next;
  std::function<void()> on_update = [] {};

  void Note(const std::string& hook) { trace->push_back(name() + " " + hook); }
  void Detail(const std::string& hook) {
    // Adds the actor's x, cut to a whole number, which tells whether the hook ran before or after
    // the move.
    if (every_hook) Note(hook + " at " + std::to_string(static_cast<int>(actor().center().x)));
  }

  void OnFirstFrame() override { Detail("first frame"); }
  void EnterBehaviour(float, const Ref<State>& from) override { Note("enter from " + NameOf(from)); }
  void PreUpdate(float) override { Detail("pre-update"); }
  void UpdateBehaviour(float) override {
    Note("update");
    on_update();
  }
  void PostUpdate(float) override { Detail("post-update"); }
  void PreSimulation(float) override { Detail("pre-simulation"); }
  void PostSimulation(float) override { Detail("post-simulation"); }
  void SolveInverseKinematics(float) override { Detail("kinematics"); }
  void Exit(float, const Ref<State>& to) override { Note("exit to " + NameOf(to)); }
  Ref<State> ChooseNextState() override { return next; }
  bool AllowsEntry(const Ref<State>&) override { return open; }
};

// Answers any action name with the same vector. The function must be set before the brain reads,
// as calling an empty one throws; the fixture's constructor does that.
struct OneAction : InputHandler {
  std::function<Vector2()> movement;
  Vector2 ReadVector(std::string_view) override { return movement(); }
};

class Machine : public tovra_test::WorldFixture {
 protected:
  Machine() {
    machine->initial_state = walk;
    input->movement = [] { return Vector2(0, 1); };
    brain->input_handler = input;
  }

  std::shared_ptr<TracedState> AddState(std::string name) {
    // States live on child objects of the character, so they go when the character is destroyed.
    auto state = Place(std::move(name), {0, 0, 0}, character.get())->AddComponent<TracedState>();
    state->trace = &trace;
    return state;
  }

  // Gives back the hooks of this call only, because the exchange leaves the trace empty. An eighth
  // of a second has no rounding in a float, which keeps positions exact.
  Trace Step(float seconds = 0.125f) {
    RunFrames(1, seconds);
    return std::exchange(trace, {});
  }

  // Declared in the order of use: the states point to the trace, and the components and states
  // need the character.
  Trace trace;
  std::shared_ptr<SceneObject> character = Place("character");
  std::shared_ptr<Actor> actor = character->AddComponent<Actor>();
  std::shared_ptr<Brain> brain = character->AddComponent<Brain>();
  std::shared_ptr<StateMachine> machine = character->AddComponent<StateMachine>();
  std::shared_ptr<OneAction> input = std::make_shared<OneAction>();
  std::shared_ptr<TracedState> walk = AddState("walk");
  std::shared_ptr<TracedState> swim = AddState("swim");
};

TEST_F(Machine, HooksRunInOrderAroundTheActorsMove) {
  walk->every_hook = true;
  // 8 units a second for 0.125 seconds moves the actor by exactly 1, so hooks before the move show
  // 0 and hooks after it show 1.
  actor->velocity = {8, 0, 0};
  EXPECT_THAT(Step(), ElementsAre("walk first frame at 0", "walk enter from none", "walk pre-update at 0",
                                  "walk update", "walk post-update at 0", "walk pre-simulation at 0",
                                  "walk post-simulation at 1", "walk kinematics at 1"));
}

TEST_F(Machine, ChangesOncePerStepToAStateThatIsRunningAndAllowsIt) {
  Step();
  walk->next = swim;
  // With both states asking for a change, a machine that changed more than once in a step would go
  // straight back to walk; the trace below shows a single change.
  swim->next = walk;
  swim->open = false;
  EXPECT_THAT(Step(), ElementsAre("walk update"));
  swim->open = true;
  swim->set_enabled(false);
  EXPECT_THAT(Step(), ElementsAre("walk update"));
  swim->set_enabled(true);
  EXPECT_THAT(Step(), ElementsAre("walk exit to swim", "swim enter from walk", "swim update"));
  EXPECT_EQ(machine->current_state().lock(), swim);
}

TEST_F(Machine, ARequestGoesFirstAndWaitsForTheStatesFirstFrame) {
  std::shared_ptr<TracedState> fly;
  // Posted work runs in the update phase, after the start phase of that frame has passed, so fly
  // gets its first frame only in the next one. The waiting request also holds back the initial
  // state, hence the empty trace.
  loop.Post([&] { machine->RequestTransition(fly = AddState("fly")); });
  EXPECT_THAT(Step(), IsEmpty());
  EXPECT_THAT(Step(), ElementsAre("fly enter from none", "fly update"));
  // The state's own choice and the request disagree here, and the request wins.
  fly->next = walk;
  machine->RequestTransition(swim);
  EXPECT_THAT(Step(), ElementsAre("fly exit to swim", "swim enter from fly", "swim update"));
}

TEST_F(Machine, AStateMayDestroyItselfOrItsCharacter) {
  machine->RequestTransition(swim);
  // The destroyed state gets no exit hook. In the next step the machine has no current state and
  // enters the initial one "from none".
  swim->on_update = [&] { swim->Destroy(); };
  walk->on_update = [&] { character->Destroy(); };
  EXPECT_THAT(Step(), ElementsAre("swim enter from none", "swim update"));
  EXPECT_THAT(Step(), ElementsAre("walk enter from none", "walk update"));
  EXPECT_THAT(Step(), IsEmpty());
}

TEST_F(Machine, AStallIsCutShortAndAPauseHasNoSteps) {
  actor->velocity = {4, 0, 0};
  // In 30 seconds the actor would move 120 units. It moves 1, so the step was cut to a quarter of
  // a second.
  Step(30);
  EXPECT_THAT(actor->center(), IsAt(1, 0, 0));
  loop.set_time_scale(0);
  EXPECT_THAT(Step(), IsEmpty());
}

TEST_F(Machine, MovementIsAlongTheReferencesDirectionsAndNoLongerThanOne) {
  MovementReference& reference = machine->movement_reference();
  const auto camera = Place("camera");
  // Pitched by 90 degrees, the camera's forward direction points straight down, while its right
  // stays along x.
  camera->transform().local_rotation = glm::angleAxis(glm::radians(90.f), Vector3(1, 0, 0));
  reference.external_reference = Shared(camera->transform());
  actor->YawToward({1, 0, 0});
  // Sets the input first and then runs a frame, since the direction is worked out anew during the
  // step.
  const auto direction = [&](MovementReference::Mode mode, Vector2 value) {
    reference.mode = mode;
    input->movement = [=] { return value; };
    Step();
    return reference.input_movement();
  };
  // (3, 4) has length 5 and is scaled down to length 1; the shorter inputs below have length 0.5
  // and keep it.
  EXPECT_THAT(direction(MovementReference::Mode::World, {3, 4}), IsAt(0.6f, 0, 0.8f));
  // The actor faces +x, so its right is -z: the forward part 0.4 lands on x and the sideways part
  // 0.3 on -z.
  EXPECT_THAT(direction(MovementReference::Mode::Actor, {0.3f, 0.4f}), IsAt(0.4f, 0, -0.3f));
  // Forward is down for this camera, so 0.4 becomes -0.4 on y, with no flattening onto the ground.
  EXPECT_THAT(direction(MovementReference::Mode::External, {0.3f, 0.4f}), IsAt(0.3f, -0.4f, 0));

  const auto bad = R"([{"components": [{"type": "Kit.StateMachine", "fields": {"movementReference": {"mode": 3}}}]}])";
  EXPECT_THAT(tovra_test::ErrorText<DataError>([&] { LoadObjects(bad); }), HasSubstr("movementReference.mode: "));
}

TEST_F(Machine, FindsABrainAnywhereInItsCharacterButNotInTheOneBesideIt) {
  const auto crowd = Place("crowd");
  character->transform().SetParent(&crowd->transform());
  const auto other = Place("other", {0, 0, 0}, crowd.get());
  other->AddComponent<Actor>();
  const auto add_machine = [&] { return Place("states", {0, 0, 0}, other.get())->AddComponent<StateMachine>(); };
  // Created while its character has no brain. It stays without one although a brain is added
  // before the step, so the search takes place when the machine is added; nor does it take the
  // brain of the character beside it.
  const auto without_brain = add_machine();
  Place("input", {0, 0, 0}, other.get())->AddComponent<Brain>()->input_handler = input;
  // The brain is on a sibling object, not on a parent, and is still found because both belong to
  // the same actor.
  const auto with_brain = add_machine();
  Step();
  EXPECT_THAT(without_brain->movement_reference().input_movement(), IsAt(0, 0, 0));
  EXPECT_THAT(with_brain->movement_reference().input_movement(), IsAt(0, 0, 1));
}

TEST_F(Machine, ActionsDoNotStickWhenTheBrainStopsOrItsHandlerFails) {
  Step();
  EXPECT_EQ(brain->actions().movement, Vector2(0, 1));
  brain->set_enabled(false);
  // No frame has run since the brain was switched off, so switching it off clears the actions by
  // itself.
  EXPECT_EQ(brain->actions().movement, Vector2(0));
  brain->set_enabled(true);
  // Fills the actions again, so that the zero after the failing read below is not left over from
  // before.
  Step();
  input->movement = []() -> Vector2 { throw Error("unplugged"); };
  // The error is caught and logged once, and the state still gets its update in the same frame.
  EXPECT_THAT(Step(), ElementsAre("walk update"));
  EXPECT_EQ(brain->actions().movement, Vector2(0));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("unplugged")));
}

}  // namespace
