/*
 * Checks when component hooks run as objects are created, switched, moved and destroyed, and then
 * the transforms and layers that need no running world. The lifecycle tests drive a frame loop by
 * hand. Each Probe hook adds a line to the shared trace with the frame number, the phase, the
 * probe's tag and the hook, where "outside" means that no phase is running. Most tests compare the
 * whole trace, so a hook that is missing, repeated or out of order fails them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/loop/frame_loop.h"
#include "platform/scene/layers.h"
#include "platform/scene/world.h"
#include "scene/probe.h"
#include "support/log_capture.h"

namespace scene_test {
namespace {

using platform::Ref;
using platform::SceneObject;
using Lines = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
 protected:
  // Attaches a probe and then sets its tag. On an active object of a world, OnCreate has already
  // run by then and its line says "probe"; on an inactive one the hook comes later and its line
  // has the given tag. The tests use this difference to tell when creation happened.
  std::shared_ptr<Probe> AddProbe(SceneObject& object, std::string tag) {
    auto probe = object.AddComponent<Probe>();
    probe->tag = std::move(tag);
    return probe;
  }

  // The world is built on the loop, so the loop is declared first. Members are destroyed in
  // reverse order, which lets the loop outlive the world.
  platform::FrameLoop loop;
  platform::World world{loop};
  tovra_test::ScopedLogCapture log;
  Trace trace;
};

TEST_F(LifecycleTest, HooksRunAtCreationInTheNextStartPhaseEveryFrameAndAtDestruction) {
  auto go = world.CreateObject("A");
  // The tag is set after OnCreate has run, so the first line carries the default tag.
  auto probe = AddProbe(*go, "a");
  loop.RunFrame(0.1f);
  loop.RunFrame(0.1f);
  // The frame number stays at 2 between frames, hence "2:outside" for this hook. The third frame
  // must add no line.
  probe->Destroy();
  loop.RunFrame(0.1f);
  EXPECT_EQ(trace.lines(), (Lines{"0:outside:probe.OnCreate", "1:start:a.OnFirstFrame", "1:update:a.OnFrame",
                                  "2:update:a.OnFrame", "2:outside:a.OnDestroy"}));
}

TEST_F(LifecycleTest, AComponentAwokenDuringAFrameStartsInTheNextOne) {
  auto go = world.CreateObject("A");
  auto first = AddProbe(*go, "first");
  first->on_frame = [&](Probe&) {
    // The count is already 1 during the first frame. The new probe is created at once, in the
    // update phase, but the start phase of frame 1 has passed, so its first hooks as "late" come
    // in frame 2.
    if (loop.frame_count() == 1) go->AddComponent<Probe>()->tag = "late";
  };
  loop.RunFrame(0.1f);
  loop.RunFrame(0.1f);
  EXPECT_EQ(trace.lines(), (Lines{"0:outside:probe.OnCreate", "1:start:first.OnFirstFrame", "1:update:first.OnFrame",
                                  "1:update:probe.OnCreate", "2:start:late.OnFirstFrame", "2:update:first.OnFrame",
                                  "2:update:late.OnFrame"}));
}

TEST_F(LifecycleTest, ComponentsOfInactiveObjectsAreCreatedWhenTheObjectBecomesActiveInTheHierarchy) {
  auto parent = world.CreateObject("Parent");
  // Only the parent and the hidden object are switched off themselves. The child is inactive
  // merely through its parent, and is the one to follow when the parent is switched on.
  parent->SetActive(false);
  auto child = world.CreateObject("Child");
  child->transform().SetParent(&parent->transform());
  auto hidden = world.CreateObject("Hidden");
  hidden->transform().SetParent(&parent->transform());
  hidden->SetActive(false);
  AddProbe(*parent, "p");
  AddProbe(*child, "c");
  AddProbe(*hidden, "h");
  // Tags are set after attaching: a probe whose creation hook had run would still carry the default one.
  EXPECT_FALSE(child->active_in_hierarchy());
  // This is the object's own switch, which stays on; active_in_hierarchy also takes the parents
  // into account.
  EXPECT_TRUE(child->active());
  loop.RunFrame(0.1f);
  EXPECT_TRUE(trace.lines().empty());

  // Creation runs within this call, parent before child, and so is recorded outside a frame. The
  // first frame hooks wait for the next start phase.
  parent->SetActive(true);  // the hidden child stays inactive
  loop.RunFrame(0.1f);
  EXPECT_EQ(trace.lines(), (Lines{"1:outside:p.OnCreate", "1:outside:c.OnCreate", "2:start:p.OnFirstFrame",
                                  "2:start:c.OnFirstFrame", "2:update:p.OnFrame", "2:update:c.OnFrame"}));

  trace.Clear();
  // Now that its parent is active, the object's own switch is enough to run the creation hook.
  hidden->SetActive(true);
  EXPECT_EQ(trace.lines(), (Lines{"2:outside:h.OnCreate"}));
}

TEST_F(LifecycleTest, ReparentingUnderAnActiveObjectRunsTheCreationHook) {
  auto inactive = world.CreateObject("Inactive");
  inactive->SetActive(false);
  auto child = world.CreateObject("Child");
  child->transform().SetParent(&inactive->transform());
  AddProbe(*child, "c");
  EXPECT_TRUE(trace.lines().empty());
  auto active = world.CreateObject("Active");
  // Moving the object makes it active in the hierarchy, so the hook runs inside SetParent without
  // waiting for a frame. The tag "c" in its line shows that it had not run on attaching.
  child->transform().SetParent(&active->transform());
  EXPECT_EQ(trace.lines(), (Lines{"0:outside:c.OnCreate"}));
}

TEST_F(LifecycleTest, DeactivatedOrDisabledComponentsNeitherStartNorUpdateAndAreNotAwokenTwice) {
  auto go = world.CreateObject("A");
  auto probe = AddProbe(*go, "a");
  // Creation has run on attaching; disabling holds back just the first frame hook and the updates,
  // which then come in frame 2.
  probe->set_enabled(false);
  loop.RunFrame(0.1f);  // disabled: no Start yet
  probe->set_enabled(true);
  loop.RunFrame(0.1f);
  go->SetActive(false);
  loop.RunFrame(0.1f);
  // Frame 3 has left no line. Being active again brings neither a second creation nor a second
  // first frame hook, so frame 4 has a plain update.
  go->SetActive(true);
  loop.RunFrame(0.1f);
  EXPECT_EQ(trace.lines(),
            (Lines{"0:outside:probe.OnCreate", "2:start:a.OnFirstFrame", "2:update:a.OnFrame", "4:update:a.OnFrame"}));
  EXPECT_TRUE(probe->running());
}

TEST_F(LifecycleTest, DestroyingAnObjectDestroysItsComponentsThenItsChildrenAndRemovesThem) {
  auto parent = world.CreateObject("Parent");
  auto child = world.CreateObject("Child");
  child->transform().SetParent(&parent->transform());
  auto keep = world.CreateObject("Keep");
  AddProbe(*parent, "p");
  AddProbe(*child, "c");
  auto never_created_owner = world.CreateObject("Off");
  // Switched off before the probe is attached, so this probe's creation hook never runs.
  never_created_owner->SetActive(false);
  never_created_owner->transform().SetParent(&parent->transform());
  auto never_created = AddProbe(*never_created_owner, "off");
  trace.Clear();

  // The references are taken before the destruction to see how they behave after it.
  Ref<SceneObject> child_ref = child;
  Ref<Probe> probe_ref = never_created;
  parent->Destroy();

  // An unawoken component gets no OnDestroy.
  EXPECT_EQ(trace.lines(), (Lines{"0:outside:p.OnDestroy", "0:outside:c.OnDestroy"}));
  EXPECT_TRUE(parent->destroyed());
  EXPECT_TRUE(child->destroyed());
  EXPECT_FALSE(platform::IsPresent(child_ref));
  EXPECT_FALSE(platform::IsPresent(probe_ref));
  // The shared pointer still keeps the object in memory, but access through a Ref checks for
  // destruction and raises.
  EXPECT_THROW(child_ref->SetActive(true), platform::NullReferenceError);
  // Stops the test if the size is wrong, since the next line reads the first element.
  ASSERT_EQ(world.objects().size(), 1u);
  EXPECT_EQ(world.objects().front(), keep);
  EXPECT_EQ(world.Find("Child"), nullptr);
  EXPECT_TRUE(parent->components().empty());

  loop.RunFrame(0.1f);  // nothing of the destroyed objects runs again
  EXPECT_EQ(trace.lines().size(), 2u);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  auto go = world.CreateObject("A");
  auto probe = AddProbe(*go, "a");
  auto other = AddProbe(*go, "b");
  probe->Destroy();
  EXPECT_FALSE(platform::IsPresent(probe));
  EXPECT_TRUE(platform::IsPresent(go));
  ASSERT_EQ(go->components().size(), 1u);
  EXPECT_EQ(go->components()[0], other);
  // With the first probe gone, the lookup must give the one that is left, not the destroyed one.
  EXPECT_EQ(go->FindComponent<Probe>(), other);
  // A destroyed component no longer leads to its object; asking for it raises.
  EXPECT_THROW(probe->scene_object().name(), platform::NullReferenceError);
}

TEST_F(LifecycleTest, EmptyAndDestroyedReferencesDiffer) {
  // IsPresent is false for an unset reference and for one to a destroyed object. The two other
  // queries tell them apart: unset is empty and not destroyed, the other is destroyed and not
  // empty.
  Ref<SceneObject> unset;
  EXPECT_TRUE(unset.empty());
  EXPECT_FALSE(unset.destroyed());
  auto go = world.CreateObject("A");
  Ref<SceneObject> set = go;
  EXPECT_TRUE(platform::IsPresent(set));
  go->Destroy();
  EXPECT_FALSE(set.empty());
  EXPECT_TRUE(set.destroyed());
  EXPECT_FALSE(platform::IsPresent(set));
  // The plain shared pointer is not null, yet its object is destroyed, so IsPresent must look at
  // more than the pointer.
  EXPECT_FALSE(platform::IsPresent(go));
}

TEST_F(LifecycleTest, AHookThatRaisesIsLoggedAndTheOthersStillRun) {
  auto go = world.CreateObject("A");
  auto bad = AddProbe(*go, "bad");
  AddProbe(*go, "good");
  bad->on_frame = [](Probe&) { throw platform::InvalidOperationError("broken update"); };
  bad->on_destroy = [](Probe&) { throw platform::InvalidOperationError("broken destroy"); };
  loop.RunFrame(0.1f);
  loop.RunFrame(0.1f);
  go->Destroy();
  // Two errors come from the updates in frames 1 and 2 and one from the destruction. The bad probe
  // is updated again in frame 2, so raising does not switch it off.
  EXPECT_EQ(log->Count(platform::LogLevel::Exception), 3u);
  EXPECT_EQ(trace.lines(),
            (Lines{"0:outside:probe.OnCreate", "0:outside:probe.OnCreate", "1:start:bad.OnFirstFrame",
                   "1:start:good.OnFirstFrame", "1:update:bad.OnFrame", "1:update:good.OnFrame", "2:update:bad.OnFrame",
                   "2:update:good.OnFrame", "2:outside:bad.OnDestroy", "2:outside:good.OnDestroy"}));
}

TEST_F(LifecycleTest, HooksMayAddAndDestroyComponentsAndObjectsDuringAPass) {
  auto a = world.CreateObject("A");
  auto b = world.CreateObject("B");
  auto first = AddProbe(*a, "first");
  auto second = AddProbe(*b, "second");
  // The third probe is on the first object but is attached last. Updates follow the order of
  // attaching, so the second one's turn lies between these two.
  auto third = AddProbe(*a, "third");
  loop.RunFrame(0.1f);
  trace.Clear();
  // In one update pass: the first destroys the object of the second and adds a component to
  // its own object; the third destroys its own object from inside its hook.
  SceneObject* other = b.get();
  first->on_frame = [&, other](Probe&) {
    if (loop.frame_count() != 2) return;
    other->Destroy();
    a->AddComponent<Probe>()->tag = "added";
  };
  third->on_frame = [&](Probe& self) { self.scene_object().Destroy(); };
  // From here on the test holds none of the probes nor the second object. If the pass did not keep
  // alive what it is running, the third probe would be freed inside its own hook.
  first.reset();
  second.reset();
  third.reset();
  b.reset();
  loop.RunFrame(0.1f);
  // The second probe is destroyed before its turn and gets no update. The added one is created
  // with the default tag and destroyed with its object before its first frame, but as it was
  // created, it still gets OnDestroy.
  EXPECT_EQ(trace.lines(), (Lines{"2:update:first.OnFrame", "2:update:second.OnDestroy", "2:update:probe.OnCreate",
                                  "2:update:third.OnFrame", "2:update:first.OnDestroy", "2:update:third.OnDestroy",
                                  "2:update:added.OnDestroy"}));
  EXPECT_TRUE(world.objects().empty());
  loop.RunFrame(0.1f);
  EXPECT_EQ(trace.lines().size(), 7u);
}

TEST_F(LifecycleTest, TheWorldDestroysWhatItStillHoldsWhenItEnds) {
  // A second world on the fixture's loop, held by pointer so that it can end before the test does.
  auto other_loop_world = std::make_unique<platform::World>(loop);
  auto go = other_loop_world->CreateObject("A");
  AddProbe(*go, "a");
  other_loop_world.reset();
  // The test's pointer keeps the object's memory, but the object counts as destroyed and no longer
  // points to the world that has gone.
  EXPECT_TRUE(go->destroyed());
  EXPECT_EQ(trace.lines(), (Lines{"0:outside:probe.OnCreate", "0:outside:a.OnDestroy"}));
  EXPECT_EQ(go->world(), nullptr);
}

TEST_F(LifecycleTest, ObjectsOutsideAnyWorldAreNeverAwoken) {
  // Without a world, attaching and naming work as usual, but no hook runs although the object is
  // active.
  auto loose = std::make_shared<SceneObject>("Loose");
  auto probe = AddProbe(*loose, "loose");
  loop.RunFrame(0.1f);
  EXPECT_TRUE(trace.lines().empty());
  EXPECT_EQ(probe->scene_object().name(), "Loose");
  EXPECT_EQ(probe->ToString(), "Loose (Test.Probe)");
}

TEST_F(LifecycleTest, AttachingRefusesSecondOwnersAndDestroyedObjects) {
  auto a = world.CreateObject("A");
  auto b = world.CreateObject("B");
  auto probe = AddProbe(*a, "a");
  // The probe already belongs to another object, and a component has one owner at most.
  EXPECT_THROW(b->Attach(probe), platform::InvalidOperationError);
  EXPECT_THROW(b->Attach(nullptr), platform::ArgumentError);
  b->Destroy();
  EXPECT_THROW(b->AddComponent<Probe>(), platform::InvalidOperationError);
}

// Records its hooks as words in one string, to check the enable and disable hooks that the trace
// tests leave out.
class Switch : public platform::Component {
 public:
  std::string hooks;
  // Starts as a function that does nothing, since calling an empty std::function raises.
  std::function<void()> on_enable = [] {};

 private:
  void OnCreate() override { hooks += "create "; }
  void OnEnable() override {
    // Recorded before the callback runs, so that whatever the callback sets off stands after "on".
    hooks += "on ";
    on_enable();
  }
  void OnDisable() override { hooks += "off "; }
  void OnDestroy() override { hooks += "destroy "; }
};

TEST_F(LifecycleTest, EnableAndDisableHooksAlternateWhateverSwitchesTheComponent) {
  auto parent = world.CreateObject();
  auto hidden = world.CreateObject();
  hidden->SetActive(false);
  auto object = world.CreateObject();
  object->transform().SetParent(&parent->transform());
  auto probe = object->AddComponent<Switch>();
  // Reads the record and empties it, so each check sees just the hooks since the one before.
  const auto hooks = [&] { return std::exchange(probe->hooks, ""); };
  EXPECT_EQ(hooks(), "create on ");

  // Three switches give a single "off". The first makes the component inactive, the second
  // disables what is already inactive, and the third activates the parent while the component
  // itself is still disabled.
  parent->SetActive(false);
  probe->set_enabled(false);
  parent->SetActive(true);
  EXPECT_EQ(hooks(), "off ");
  probe->set_enabled(true);
  // Setting the same value again runs no hook. The move under the inactive object then counts as
  // switching off.
  probe->set_enabled(true);
  object->transform().SetParent(&hidden->transform());
  EXPECT_EQ(hooks(), "on off ");

  // The component disables itself from inside its own enable hook. The pair must still come out as
  // one "on" and one "off".
  probe->on_enable = [&] { probe->set_enabled(false); };
  hidden->SetActive(true);
  EXPECT_EQ(hooks(), "on off ");
  // Here the hook destroys the object two levels above it. The component must be disabled before
  // it is destroyed, and no error may be logged on the way.
  probe->on_enable = [&] { hidden->Destroy(); };
  probe->set_enabled(true);
  EXPECT_EQ(hooks(), "on off destroy ");
  EXPECT_EQ(log->Count(platform::LogLevel::Exception), 0u);
}

TEST_F(LifecycleTest, ARequiredComponentIsAddedFirstAndCannotBeTakenAway) {
  auto object = world.CreateObject("Panel");
  // Adding this component brings a Text with it, which stands before it in the list and so exists
  // by the time it is added.
  auto needy = object->AddComponent<NeedsText>();
  auto text = object->FindComponent<platform::ui::Text>();
  EXPECT_EQ(object->components(), (std::vector<std::shared_ptr<platform::Component>>{text, needy}));
  EXPECT_THROW(text->Destroy(), platform::InvalidOperationError);
  EXPECT_TRUE(platform::IsPresent(text));

  // With a second Text present the requirement is still met, so the first can now be destroyed.
  auto spare = object->AddComponent<platform::ui::Text>();
  text->Destroy();
  // The requirement does not stand in the way when the whole object goes, even though the
  // remaining Text is destroyed with it.
  object->Destroy();
  EXPECT_TRUE(spare->destroyed());
}

TEST_F(LifecycleTest, LookupsFindTheNearestInTheBranchAndMaySkipInactiveObjects) {
  // Adds an empty active object below the given one.
  const auto child_of = [&](const std::shared_ptr<SceneObject>& parent) {
    auto child = world.CreateObject();
    child->transform().SetParent(&parent->transform());
    return child;
  };
  // The tree: the root has an object with the far probe, and the middle object. The middle has the
  // asker and an inactive object with the near probe.
  auto root = world.CreateObject();
  auto far = AddProbe(*child_of(root), "far");
  auto middle = child_of(root);
  auto asker = child_of(middle);
  auto near = AddProbe(*child_of(middle), "near");
  near->scene_object().SetActive(false);

  // The branch lookup finds the near probe although its object is inactive.
  EXPECT_EQ(middle->FindComponentInBranch<Probe>(), near);
  // The near probe is on a sibling of the asker and the far one is in another branch. Neither lies
  // below or above the asker, so both lookups give null.
  EXPECT_EQ(asker->FindComponentInBranch<Probe>(), nullptr);
  EXPECT_EQ(asker->FindComponentAbove<Probe>(), nullptr);
  EXPECT_EQ(world.CreateObject()->FindComponentInBranch<Probe>(), nullptr);
  // The search through the world skips inactive objects unless told to include them.
  EXPECT_EQ(world.FindComponents<Probe>(), std::vector{far});
  EXPECT_EQ(world.FindComponents<Probe>(platform::InactiveObjects::Include), (std::vector{far, near}));
  // With a probe on the root, the asker finds it by going up. The middle object has one probe a
  // step above and one a step below, and gets the one below.
  auto above = AddProbe(*root, "above");
  EXPECT_EQ(asker->FindComponentAbove<Probe>(), above);
  EXPECT_EQ(asker->FindComponentInBranch<Probe>(), above);
  EXPECT_EQ(middle->FindComponentInBranch<Probe>(), near);
}

TEST(TransformTest, ParentsCombinePositionsAndRotationsAndRefuseLoops) {
  auto parent = std::make_shared<SceneObject>("Parent");
  auto child = std::make_shared<SceneObject>("Child");
  auto grandchild = std::make_shared<SceneObject>("Grandchild");
  child->transform().SetParent(&parent->transform());
  grandchild->transform().SetParent(&child->transform());
  // The child's offset (0, 0, 2) is turned into (2, 0, 0) and added to (10, 0, 0), which gives x =
  // 12 and z = 0.
  parent->transform().local_position = {10.f, 0.f, 0.f};
  // A quarter turn about y maps local +z onto world +x.
  parent->transform().local_rotation = glm::angleAxis(glm::radians(90.f), platform::Vector3(0.f, 1.f, 0.f));
  child->transform().local_position = {0.f, 0.f, 2.f};
  const platform::Vector3 world_position = child->transform().position();
  EXPECT_NEAR(world_position.x, 12.f, 1e-5f);
  EXPECT_NEAR(world_position.z, 0.f, 1e-5f);
  EXPECT_NEAR(child->transform().forward().x, 1.f, 1e-5f);

  // The position is given in world terms and has to be converted back through the parent's turn
  // and offset.
  child->transform().set_position({0.f, 5.f, 0.f});
  EXPECT_NEAR(child->transform().position().y, 5.f, 1e-5f);
  EXPECT_NEAR(child->transform().position().x, 0.f, 1e-5f);

  // Both a descendant and the object itself are refused as parent. The check after them shows that
  // a refused call leaves the parent unset.
  EXPECT_THROW(parent->transform().SetParent(&grandchild->transform()), platform::ArgumentError);
  EXPECT_THROW(parent->transform().SetParent(&parent->transform()), platform::ArgumentError);
  EXPECT_EQ(parent->transform().parent(), nullptr);

  // Detaches the child from its parent; its own child stays with it.
  child->transform().SetParent(nullptr);
  EXPECT_TRUE(parent->transform().children().empty());
  EXPECT_EQ(grandchild->transform().parent(), &child->transform());
}

TEST(LayersTest, BuiltInNamesUserNamesAndUnknownNames) {
  using platform::Layers;
  EXPECT_EQ(Layers::IndexOf("Default"), 0);
  EXPECT_EQ(Layers::IndexOf("UI"), 5);
  // Names are matched with their case, and -1 stands for a name that is not known.
  EXPECT_EQ(Layers::IndexOf("ui"), -1);
  EXPECT_EQ(Layers::IndexOf(""), -1);

  // These names take the places from 8 on: Props is 8 and Characters is 9.
  Layers::SetAppNames({"Props", "Characters"});
  // A name may not repeat a built-in one, be empty, or occur twice.
  for (const Lines& bad : {Lines{"UI"}, Lines{""}, Lines{"Twice", "Twice"}})
    EXPECT_THROW(Layers::SetAppNames(bad), platform::ArgumentError);
  // Layers end at 31, so from 8 on there is room for 24 names, and 25 are one too many.
  EXPECT_THROW(Layers::SetAppNames(Lines(25, "Many")), platform::ArgumentOutOfRangeError);
  // The refused lists have left the accepted one in place.
  EXPECT_EQ(Layers::IndexOf("Characters"), 9);
  EXPECT_EQ(Layers::IndexOf("UI"), 5);
  // The names are shared by the whole process, so they are removed again for other tests.
  Layers::SetAppNames({});
  EXPECT_EQ(Layers::IndexOf("Characters"), -1);

  SceneObject go;
  EXPECT_THROW(go.set_layer(32), platform::ArgumentOutOfRangeError);
  EXPECT_THROW(go.set_layer(-1), platform::ArgumentOutOfRangeError);
  go.set_layer(31);
  EXPECT_EQ(go.layer(), 31);
}

}  // namespace
}  // namespace scene_test
