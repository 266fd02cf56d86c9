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

namespace scene_test {
namespace {

using platform::GameObject;
using platform::Ref;
using Lines = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
 protected:
  std::shared_ptr<Probe> AddProbe(GameObject& object, std::string tag) {
    auto probe = object.AddComponent<Probe>();
    probe->tag = std::move(tag);
    return probe;
  }

  platform::FrameLoop loop;
  platform::World world{loop};
  platform::ScopedLogCapture log;
  Trace trace;
};

TEST_F(LifecycleTest, AwakeAtCreationStartAtNextStartPhaseUpdateEveryFrameOnDestroyAtDestroy) {
  auto go = world.CreateGameObject("A");
  // The tag is set after Awake has run, so the first line carries the default tag.
  auto probe = AddProbe(*go, "a");
  loop.RunFrame(0.1f);
  loop.RunFrame(0.1f);
  world.Destroy(*probe);
  loop.RunFrame(0.1f);
  EXPECT_EQ(trace.lines(), (Lines{"0:outside:probe.Awake", "1:start:a.Start", "1:update:a.Update", "2:update:a.Update",
                                  "2:outside:a.OnDestroy"}));
}

TEST_F(LifecycleTest, AComponentAwokenDuringAFrameStartsInTheNextOne) {
  auto go = world.CreateGameObject("A");
  auto first = AddProbe(*go, "first");
  first->on_update = [&](Probe&) {
    if (loop.frame_count() == 1) go->AddComponent<Probe>()->tag = "late";
  };
  loop.RunFrame(0.1f);
  loop.RunFrame(0.1f);
  EXPECT_EQ(trace.lines(), (Lines{"0:outside:probe.Awake", "1:start:first.Start", "1:update:first.Update",
                                  "1:update:probe.Awake", "2:start:late.Start", "2:update:first.Update",
                                  "2:update:late.Update"}));
}

TEST_F(LifecycleTest, ComponentsOfInactiveObjectsAwakeWhenTheObjectBecomesActiveInTheHierarchy) {
  auto parent = world.CreateGameObject("Parent");
  parent->SetActive(false);
  auto child = world.CreateGameObject("Child");
  child->transform().SetParent(&parent->transform());
  auto hidden = world.CreateGameObject("Hidden");
  hidden->transform().SetParent(&parent->transform());
  hidden->SetActive(false);
  AddProbe(*parent, "p");
  AddProbe(*child, "c");
  AddProbe(*hidden, "h");
  // Tags are set after attaching: an awakened probe would still carry the default one.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  loop.RunFrame(0.1f);
  EXPECT_TRUE(trace.lines().empty());

  parent->SetActive(true);  // the hidden child stays inactive
  loop.RunFrame(0.1f);
  EXPECT_EQ(trace.lines(), (Lines{"1:outside:p.Awake", "1:outside:c.Awake", "2:start:p.Start", "2:start:c.Start",
                                  "2:update:p.Update", "2:update:c.Update"}));

  trace.Clear();
  hidden->SetActive(true);
  EXPECT_EQ(trace.lines(), (Lines{"2:outside:h.Awake"}));
}

TEST_F(LifecycleTest, ReparentingUnderAnActiveObjectAwakens) {
  auto inactive = world.CreateGameObject("Inactive");
  inactive->SetActive(false);
  auto child = world.CreateGameObject("Child");
  child->transform().SetParent(&inactive->transform());
  AddProbe(*child, "c");
  EXPECT_TRUE(trace.lines().empty());
  auto active = world.CreateGameObject("Active");
  child->transform().SetParent(&active->transform());
  EXPECT_EQ(trace.lines(), (Lines{"0:outside:c.Awake"}));
}

TEST_F(LifecycleTest, DeactivatedOrDisabledComponentsNeitherStartNorUpdateAndAreNotAwokenTwice) {
  auto go = world.CreateGameObject("A");
  auto probe = AddProbe(*go, "a");
  probe->set_enabled(false);
  loop.RunFrame(0.1f);  // disabled: no Start yet
  probe->set_enabled(true);
  loop.RunFrame(0.1f);
  go->SetActive(false);
  loop.RunFrame(0.1f);
  go->SetActive(true);
  loop.RunFrame(0.1f);
  EXPECT_EQ(trace.lines(),
            (Lines{"0:outside:probe.Awake", "2:start:a.Start", "2:update:a.Update", "4:update:a.Update"}));
  EXPECT_TRUE(probe->IsActiveAndEnabled());
}

TEST_F(LifecycleTest, DestroyingAnObjectDestroysItsComponentsThenItsChildrenAndRemovesThem) {
  auto parent = world.CreateGameObject("Parent");
  auto child = world.CreateGameObject("Child");
  child->transform().SetParent(&parent->transform());
  auto keep = world.CreateGameObject("Keep");
  AddProbe(*parent, "p");
  AddProbe(*child, "c");
  auto never_awoken_owner = world.CreateGameObject("Off");
  never_awoken_owner->SetActive(false);
  never_awoken_owner->transform().SetParent(&parent->transform());
  auto never_awoken = AddProbe(*never_awoken_owner, "off");
  trace.Clear();

  Ref<GameObject> child_ref = child;
  Ref<Probe> probe_ref = never_awoken;
  world.Destroy(*parent);

  // An unawoken component gets no OnDestroy.
  EXPECT_EQ(trace.lines(), (Lines{"0:outside:p.OnDestroy", "0:outside:c.OnDestroy"}));
  EXPECT_TRUE(parent->destroyed());
  EXPECT_TRUE(child->destroyed());
  EXPECT_FALSE(platform::IsPresent(child_ref));
  EXPECT_FALSE(platform::IsPresent(probe_ref));
  EXPECT_THROW(child_ref->SetActive(true), platform::NullReferenceError);
  ASSERT_EQ(world.objects().size(), 1u);
  EXPECT_EQ(world.objects()[0], keep);
  EXPECT_EQ(world.Find("Child"), nullptr);
  EXPECT_TRUE(parent->components().empty());

  loop.RunFrame(0.1f);  // nothing of the destroyed objects runs again
  EXPECT_EQ(trace.lines().size(), 2u);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  auto go = world.CreateGameObject("A");
  auto probe = AddProbe(*go, "a");
  auto other = AddProbe(*go, "b");
  probe->Destroy();  // Object::Destroy works like World::Destroy
  EXPECT_FALSE(platform::IsPresent(probe));
  EXPECT_TRUE(platform::IsPresent(go));
  ASSERT_EQ(go->components().size(), 1u);
  EXPECT_EQ(go->components()[0], other);
  EXPECT_EQ(go->GetComponent<Probe>(), other);
  EXPECT_THROW(probe->gameObject().name(), platform::NullReferenceError);
}

TEST_F(LifecycleTest, EmptyAndDestroyedReferencesDiffer) {
  Ref<GameObject> unset;
  EXPECT_TRUE(unset.empty());
  EXPECT_FALSE(unset.destroyed());
  auto go = world.CreateGameObject("A");
  Ref<GameObject> set = go;
  EXPECT_TRUE(platform::IsPresent(set));
  go->Destroy();
  EXPECT_FALSE(set.empty());
  EXPECT_TRUE(set.destroyed());
  EXPECT_FALSE(platform::IsPresent(set));
  EXPECT_FALSE(platform::IsPresent(go));
}

TEST_F(LifecycleTest, AHookThatRaisesIsLoggedAndTheOthersStillRun) {
  auto go = world.CreateGameObject("A");
  auto bad = AddProbe(*go, "bad");
  AddProbe(*go, "good");
  bad->on_update = [](Probe&) { throw platform::InvalidOperationError("broken update"); };
  bad->on_destroy = [](Probe&) { throw platform::InvalidOperationError("broken destroy"); };
  loop.RunFrame(0.1f);
  loop.RunFrame(0.1f);
  world.Destroy(*go);
  EXPECT_EQ(log->Count(platform::LogLevel::Exception), 3u);
  EXPECT_EQ(trace.lines(), (Lines{"0:outside:probe.Awake", "0:outside:probe.Awake", "1:start:bad.Start",
                                  "1:start:good.Start", "1:update:bad.Update", "1:update:good.Update",
                                  "2:update:bad.Update", "2:update:good.Update", "2:outside:bad.OnDestroy",
                                  "2:outside:good.OnDestroy"}));
}

TEST_F(LifecycleTest, HooksMayAddAndDestroyComponentsAndObjectsDuringAPass) {
  auto a = world.CreateGameObject("A");
  auto b = world.CreateGameObject("B");
  auto first = AddProbe(*a, "first");
  auto second = AddProbe(*b, "second");
  auto third = AddProbe(*a, "third");
  loop.RunFrame(0.1f);
  trace.Clear();
  // In one update pass: the first destroys the object of the second and adds a component to
  // its own object; the third destroys its own object from inside its hook.
  GameObject* other = b.get();
  first->on_update = [&, other](Probe&) {
    if (loop.frame_count() != 2) return;
    world.Destroy(*other);
    a->AddComponent<Probe>()->tag = "added";
  };
  third->on_update = [&](Probe& self) { world.Destroy(self.gameObject()); };
  first.reset();
  second.reset();
  third.reset();
  b.reset();
  loop.RunFrame(0.1f);
  EXPECT_EQ(trace.lines(), (Lines{"2:update:first.Update", "2:update:second.OnDestroy", "2:update:probe.Awake",
                                  "2:update:third.Update", "2:update:first.OnDestroy", "2:update:third.OnDestroy",
                                  "2:update:added.OnDestroy"}));
  EXPECT_TRUE(world.objects().empty());
  loop.RunFrame(0.1f);
  EXPECT_EQ(trace.lines().size(), 7u);
}

TEST_F(LifecycleTest, TheWorldDestroysWhatItStillHoldsWhenItEnds) {
  auto other_loop_world = std::make_unique<platform::World>(loop);
  auto go = other_loop_world->CreateGameObject("A");
  AddProbe(*go, "a");
  other_loop_world.reset();
  EXPECT_TRUE(go->destroyed());
  EXPECT_EQ(trace.lines(), (Lines{"0:outside:probe.Awake", "0:outside:a.OnDestroy"}));
  EXPECT_EQ(go->world(), nullptr);
}

TEST_F(LifecycleTest, ObjectsOutsideAnyWorldAreNeverAwoken) {
  auto loose = std::make_shared<GameObject>("Loose");
  auto probe = AddProbe(*loose, "loose");
  loop.RunFrame(0.1f);
  EXPECT_TRUE(trace.lines().empty());
  EXPECT_EQ(probe->gameObject().name(), "Loose");
  EXPECT_EQ(probe->ToString(), "Loose (Test.Probe)");
}

TEST_F(LifecycleTest, AttachingRefusesSecondOwnersAndDestroyedObjects) {
  auto a = world.CreateGameObject("A");
  auto b = world.CreateGameObject("B");
  auto probe = AddProbe(*a, "a");
  EXPECT_THROW(b->Attach(probe), platform::InvalidOperationError);
  EXPECT_THROW(b->Attach(nullptr), platform::ArgumentError);
  b->Destroy();
  EXPECT_THROW(b->AddComponent<Probe>(), platform::InvalidOperationError);
}

TEST(TransformTest, ParentsCombinePositionsAndRotationsAndRefuseLoops) {
  auto parent = std::make_shared<GameObject>("Parent");
  auto child = std::make_shared<GameObject>("Child");
  auto grandchild = std::make_shared<GameObject>("Grandchild");
  child->transform().SetParent(&parent->transform());
  grandchild->transform().SetParent(&child->transform());
  parent->transform().localPosition = {10.f, 0.f, 0.f};
  // A quarter turn about y maps local +z onto world +x.
  parent->transform().localRotation = glm::angleAxis(glm::radians(90.f), platform::Vector3(0.f, 1.f, 0.f));
  child->transform().localPosition = {0.f, 0.f, 2.f};
  const platform::Vector3 world_position = child->transform().position();
  EXPECT_NEAR(world_position.x, 12.f, 1e-5f);
  EXPECT_NEAR(world_position.z, 0.f, 1e-5f);
  EXPECT_NEAR(child->transform().forward().x, 1.f, 1e-5f);

  child->transform().SetPosition({0.f, 5.f, 0.f});
  EXPECT_NEAR(child->transform().position().y, 5.f, 1e-5f);
  EXPECT_NEAR(child->transform().position().x, 0.f, 1e-5f);

  EXPECT_THROW(parent->transform().SetParent(&grandchild->transform()), platform::ArgumentError);
  EXPECT_THROW(parent->transform().SetParent(&parent->transform()), platform::ArgumentError);
  EXPECT_EQ(parent->transform().parent(), nullptr);

  child->transform().SetParent(nullptr);
  EXPECT_TRUE(parent->transform().children().empty());
  EXPECT_EQ(grandchild->transform().parent(), &child->transform());
}

TEST(LayersTest, BuiltInNamesUserNamesAndUnknownNames) {
  platform::Layers::Reset();
  EXPECT_EQ(platform::Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(platform::Layers::NameToLayer("TransparentFX"), 1);
  EXPECT_EQ(platform::Layers::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(platform::Layers::NameToLayer("Water"), 4);
  EXPECT_EQ(platform::Layers::NameToLayer("UI"), 5);
  EXPECT_EQ(platform::Layers::NameToLayer("ui"), -1);
  EXPECT_EQ(platform::Layers::NameToLayer(""), -1);
  EXPECT_EQ(platform::Layers::LayerToName(3), "");
  EXPECT_EQ(platform::Layers::LayerToName(32), "");

  platform::Layers::SetName(9, "Characters");
  EXPECT_EQ(platform::Layers::NameToLayer("Characters"), 9);
  EXPECT_THROW(platform::Layers::SetName(5, "Mine"), platform::ArgumentOutOfRangeError);
  EXPECT_THROW(platform::Layers::SetName(32, "Mine"), platform::ArgumentOutOfRangeError);
  EXPECT_EQ(platform::Layers::LayerToName(5), "UI");
  platform::Layers::Reset();
  EXPECT_EQ(platform::Layers::NameToLayer("Characters"), -1);

  GameObject go;
  EXPECT_THROW(go.set_layer(32), platform::ArgumentOutOfRangeError);
  EXPECT_THROW(go.set_layer(-1), platform::ArgumentOutOfRangeError);
  go.set_layer(31);
  EXPECT_EQ(go.layer(), 31);
}

}  // namespace
}  // namespace scene_test
