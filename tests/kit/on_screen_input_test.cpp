/*
 * Places buttons, pads and joysticks in a test world and checks what an OnScreenInputHandler reads
 * from them by action name. The handler collects its controls when it is constructed, so controls
 * added later are unknown to it, while the state of a collected control is looked up at every
 * read. A read that finds input also raises InputEvent. The last test takes the whole path, from
 * stored objects through a Brain to its actions.
 */
#include "platform/kit/brain.h"
#include "platform/kit/on_screen_input_handler.h"
#include "support/world_fixture.h"

namespace {

using namespace platform;
using namespace platform::kit;
using testing::ElementsAre;
using testing::HasSubstr;

class OnScreenInput : public tovra_test::WorldFixture {
 protected:
  template <class Control>
  std::shared_ptr<Control> Add(const std::string& action, bool active = true) {
    // The object is switched off before it gets the control, so a hidden control is never active,
    // not even briefly.
    const auto object = Place(action + " control");
    object->SetActive(active);
    auto control = object->AddComponent<Control>();
    control->actionName = action;
    return control;
  }
};

TEST_F(OnScreenInput, ReadsFollowTheControlsAndRaiseTheEventOnlyForInput) {
  // Three controls share the name "A" without a clash, because a name has to be unique only among
  // controls of one kind.
  const auto button = Add<OnScreenButton>("A", false);
  const auto stick = Add<OnScreenJoystick>("A", false);
  Add<OnScreenAxisPad>("A");
  OnScreenInputHandler handler(world);
  Add<OnScreenButton>("Late")->PointerDown();
  int events = 0;
  handler.InputEvent.Add([&] { ++events; });

  // The steps build on each other and must stay in this order. A touch while hidden and a press
  // before disabling are both forgotten. The stick counts as at rest at 9e-6 but not at 2e-5, and
  // it is read although its object stays hidden.
  const struct {
    const char* what;
    std::function<void()> act;
    bool on;
    Vector2 vector;
  } steps[] = {
      {"hidden button touched", [&] { button->PointerDown(); }, false, {0, 0}},
      {"shown", [&] { button->scene_object().SetActive(true); }, false, {0, 0}},
      {"pointer down", [&] { button->PointerDown(); }, true, {0, 0}},
      {"pointer up", [&] { button->PointerUp(); }, false, {0, 0}},
      {"pointer down again", [&] { button->PointerDown(); }, true, {0, 0}},
      {"disabled", [&] { button->set_enabled(false); }, false, {0, 0}},
      {"enabled again", [&] { button->set_enabled(true); }, false, {0, 0}},
      {"stick all but at rest", [&] { stick->direction.x = 9e-6f; }, false, {0, 0}},
      {"stick just moved", [&] { stick->direction.x = 2e-5f; }, false, {2e-5f, 0}},
      {"stick destroyed", [&] { stick->Destroy(); }, false, {0, 0}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    // Reset after the act, so that only the reads below are counted.
    events = 0;
    EXPECT_EQ(handler.ReadOnOff("A"), step.on);
    EXPECT_EQ(handler.ReadVector("A"), step.vector);
    EXPECT_EQ(handler.ReadNumber("A"), 0.f);
    EXPECT_FALSE(handler.ReadOnOff("Late"));
    EXPECT_EQ(handler.ReadVector("Unknown"), Vector2(0));
    // Each read that finds input raises the event once: a pressed button gives 1 + 0, the moved
    // stick 0 + 1, and empty or unknown names nothing.
    EXPECT_EQ(events, step.on + (step.vector.x != 0));
  }
}

TEST_F(OnScreenInput, ARepeatedNameEndsTheCollectionThere) {
  Add<OnScreenJoystick>("Movement")->direction = {0, 1};
  Add<OnScreenButton>("Jump")->PointerDown();
  Add<OnScreenAxisPad>("Look");
  // A hidden pad is left out of the collection, unlike a hidden button or stick, so this one
  // clashes only after it is shown.
  const auto second_pad = Add<OnScreenAxisPad>("Look", false);
  EXPECT_EQ(OnScreenInputHandler(world).ReadVector("Movement"), Vector2(0, 1));

  second_pad->scene_object().SetActive(true);
  OnScreenInputHandler up_to_pads(world);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("action name 'Look'")));
  // Buttons are collected first, then pads, then sticks. The clash between the pads therefore
  // leaves "Jump" known and "Movement" at zero.
  EXPECT_TRUE(up_to_pads.ReadOnOff("Jump"));
  EXPECT_EQ(up_to_pads.ReadVector("Movement"), Vector2(0));

  Add<OnScreenButton>("Jump", false);
  Add<OnScreenButton>("Crouch")->PointerDown();
  OnScreenInputHandler up_to_buttons(world);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("action name 'Jump'")));
  // The first "Jump" was collected before the clash and stays readable; "Crouch" comes after the
  // repeated name and is never reached.
  EXPECT_TRUE(up_to_buttons.ReadOnOff("Jump"));
  EXPECT_FALSE(up_to_buttons.ReadOnOff("Crouch"));
}

TEST_F(OnScreenInput, AStoredBrainReadsControlsThatComeLaterInItsScene) {
  // The brain stands before the controls in the list, so its handler must not collect them until
  // the later objects exist.
  LoadObjects(R"([{"components": [{"type": "Kit.Brain", "fields": {"onScreenInput": true}}]},
                  {"components": [{"type": "Kit.OnScreenButton", "fields": {"actionName": "Crouch"}},
                                  {"type": "Kit.OnScreenAxisPad", "fields": {"actionName": "Pitch"}},
                                  {"type": "Kit.OnScreenJoystick", "fields": {"actionName": "Movement"}}]}])");
  world.FindComponents<OnScreenButton>()[0]->PointerDown();
  world.FindComponents<OnScreenJoystick>()[0]->direction = {1, 0};
  RunFrames(1);
  const Actions actions = world.FindComponents<Brain>()[0]->actions();
  EXPECT_TRUE(actions.crouch);
  EXPECT_FALSE(actions.jump);
  EXPECT_EQ(actions.movement, Vector2(1, 0));
}

}  // namespace
