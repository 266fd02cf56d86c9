/*
 * Places sphere and box colliders in a test world, runs it frame by frame and compares the trigger
 * contacts reported with the expected ones. Watch turns a collider into a trigger whose handler
 * appends to a list shared by the fixture; Step runs one frame, then hands that list over and
 * leaves it empty, so an expectation covers just the contacts begun since the step before.
 * Contains builds on Step to probe a single point, and therefore also consumes whatever else began
 * in that frame.
 */
#include <cmath>
#include <functional>
#include <random>
#include <set>

#include "platform/physics/trigger_handler.h"
#include "platform/physics/trigger_system.h"
#include "support/allocation_counter.h"
#include "support/error_text.h"
#include "support/world_fixture.h"

namespace {

using namespace platform;
using namespace platform::physics;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// OnEnter sets action right after adding the component; a contact with an empty action would throw
// std::bad_function_call.
struct Handler : Component, TriggerHandler {
  std::function<void(Collider&)> action;
  void OnColliderEntered(Collider& collider) override { action(collider); }
};

Quaternion Turn(float degrees, const Vector3& axis) { return glm::angleAxis(glm::radians(degrees), axis); }

class Triggers : public tovra_test::WorldFixture {
 protected:
  template <class Shape = SphereCollider>
  std::shared_ptr<Shape> AddCollider(std::string name, const Vector3& at = {0, 0, 0}, SceneObject* parent = nullptr) {
    return Place(std::move(name), at, parent)->AddComponent<Shape>();
  }

  // Notes each contact as "trigger<collider".
  std::shared_ptr<Collider> Watch(std::shared_ptr<Collider> trigger) {
    trigger->trigger = true;
    // The name is copied into the handler, so the handler does not hold a pointer to the trigger
    // it sits beside.
    OnEnter(*trigger, [this, name = trigger->name()](Collider& other) { seen_.push_back(name + "<" + other.name()); });
    return trigger;
  }

  static std::shared_ptr<Handler> OnEnter(const Collider& trigger, std::function<void(Collider&)> action) {
    auto handler = trigger.scene_object().AddComponent<Handler>();
    handler->action = std::move(action);
    return handler;
  }

  std::vector<std::string> Step() {
    RunFrames(1);
    return std::exchange(seen_, {});
  }

  // Whether a tiny sphere at `point` enters any watched trigger.
  bool Contains(const Vector3& point) {
    const auto probe = AddCollider("probe", point);
    probe->set_radius(0.001f);
    const bool entered = !Step().empty();
    // The probe has to go, or it would still be lying there as a second contact when the next
    // point is tested.
    probe->scene_object().Destroy();
    return entered;
  }

 private:
  std::vector<std::string> seen_;
};

TEST_F(Triggers, AnOverlapIsReportedOnceEachTimeItBegins) {
  const auto gate = Watch(AddCollider("gate"));
  const auto ball = AddCollider("ball", {5, 0, 0});
  EXPECT_THAT(Step(), IsEmpty());
  const std::function<void(bool)> ways_to_meet[] = {
      [&](bool meet) {
        ball->transform().set_position({meet ? 1 : 5, 0, 0});
      },
      [&](bool meet) { ball->set_enabled(meet); },
      [&](bool meet) { gate->scene_object().SetActive(meet); },
      [&](bool meet) { gate->trigger = meet; },
  };
  for (const auto& meet : ways_to_meet) {
    // Each way starts from the overlap the previous one left behind, so this call also checks that
    // its own way of parting ends a contact. Only then can meet(true) report it anew.
    meet(false);
    EXPECT_THAT(Step(), IsEmpty());
    meet(true);
    EXPECT_THAT(Step(), ElementsAre("gate<ball"));
    EXPECT_THAT(Step(), IsEmpty());
  }
}

TEST_F(Triggers, TriggersEnterEachOtherButNothingEntersItsOwn) {
  const auto body = Place("body");
  body->AddComponent<RigidBody>();
  Watch(AddCollider("sensor", {0, 0, 0}, body.get()));
  AddCollider("hull", {0, 0, 0}, body.get());
  const auto gate = Watch(AddCollider("gate"));
  // Both colliders of this object carry its name, so the sensor reports "gate" twice. The gate's
  // sphere and box overlap yet stay silent because they share an object, as sensor and hull do
  // because they share the body.
  gate->scene_object().AddComponent<BoxCollider>();
  EXPECT_THAT(Step(), ElementsAre("sensor<gate", "sensor<gate", "gate<sensor", "gate<hull"));
}

TEST_F(Triggers, ABoxFollowsTheTurnAndScaleOfItsParents) {
  const auto parent = Place("parent", {10, 0, 0});
  const auto box = AddCollider<BoxCollider>("box", {0, 1, 0}, parent.get());
  Watch(box);
  box->set_size({8, 1, 1});
  box->transform().local_rotation = Turn(45, {0, 0, 1});
  parent->transform().local_scale = Vector3(2);
  // The box's centre is at (10, 2, 0) and its half-length is 4 * 2 = 8 along the diagonal. (15, 7)
  // lies 7.07 along it, inside; (16, 8) lies 8.49 along it, outside; (5, 7) is 7.07 off to the
  // side, where the half-width is 1.
  EXPECT_TRUE(Contains({15, 7, 0}));
  EXPECT_FALSE(Contains({16, 8, 0}));
  EXPECT_FALSE(Contains({5, 7, 0}));

  // A negative x scale mirrors the diagonal, so the inside and outside points swap.
  parent->transform().local_scale.x = -2;
  EXPECT_TRUE(Contains({5, 7, 0}));
  EXPECT_FALSE(Contains({15, 7, 0}));

  // The quarter turn lays the box's long side along the parent's y, where the scale is 3: it
  // reaches from 3 - 12 = -9 to 3 + 12 = 15. Across, it keeps a half-width of 0.5 and ends at x =
  // 10.5.
  parent->transform().local_scale = {1, 3, 1};
  box->transform().local_rotation = Turn(90, {0, 0, 1});
  EXPECT_TRUE(Contains({10, 14.9f, 0}));
  EXPECT_FALSE(Contains({10.6f, 3, 0}));
}

TEST_F(Triggers, ASphereTakesItsLargestScaleAndIsRound) {
  // The factor is the largest magnitude, 4 from the y scale of -4, not the largest signed value,
  // 2. The second point is 2.12 from the centre though neither coordinate exceeds 1.9, so a test
  // of bounds alone would wrongly accept it.
  Watch(AddCollider("sphere"))->transform().local_scale = {1, -4, 2};
  EXPECT_TRUE(Contains({1.9f, 0, 0}));
  EXPECT_FALSE(Contains({1.5f, 1.5f, 0}));
}

TEST_F(Triggers, BoxesWithCrossedEdgesMeetOnlyWhenTheEdgesDo) {
  // No face of either box separates them; the edges meet at a distance of the root of 2.
  const Quaternion askew = Turn(40, glm::normalize(Vector3(1, 2, 3)));
  Watch(AddCollider<BoxCollider>("a"))->transform().local_rotation = askew * Turn(45, {0, 0, 1});
  // Each box reaches half a face diagonal, about 0.707, towards the other. At 1.43 a gap remains;
  // at 1.40 the edges cross.
  const auto b = AddCollider<BoxCollider>("b", askew * Vector3(1.43f, 0, 0));
  b->transform().local_rotation = askew * Turn(45, {0, 1, 0});
  EXPECT_THAT(Step(), IsEmpty());
  b->transform().local_position = askew * Vector3(1.40f, 0, 0);
  EXPECT_THAT(Step(), ElementsAre("a<b"));
}

TEST_F(Triggers, ContactsAndTheirOrderMatchAnAllPairsCheck) {
  // The fixed seed makes a failing scene come up again on the next run.
  std::mt19937 random(7);
  const auto vector = [&](float limit) {
    std::uniform_real_distribution<float> number(-limit, limit);
    // Braces evaluate from left to right, so the three draws keep their order; the arguments of a
    // parenthesised call would have none guaranteed.
    return Vector3{number(random), number(random), number(random)};
  };
  const auto volume = [](const auto& collider) { return collider->VolumeAt(collider->transform()); };
  std::vector<std::shared_ptr<Collider>> all;
  std::set<std::string> earlier;
  // The scene grows through several depths of the search tree.
  for (const std::size_t count : {3, 24, 27, 100, 195, 400}) {
    while (all.size() < count) {
      const std::string name = std::to_string(all.size());
      random() % 2 ? all.push_back(AddCollider(name)) : all.push_back(AddCollider<BoxCollider>(name));
      all.back()->transform().local_position = vector(12);
      all.back()->transform().local_scale = vector(6);
      if (all.size() % 3 == 0) Watch(all.back());
    }
    for (const auto& collider : all) {
      collider->transform().local_position += vector(1);
      collider->transform().local_rotation = Quaternion(vector(3));
    }
    std::set<std::string> now;
    std::vector<std::string> begun;
    // Creation order, first of the trigger and then of the other collider, is the order Step has
    // to reproduce. The set is just for looking up in the next round which contacts are old.
    for (const auto& a : all)
      for (const auto& b : all) {
        if (!a->trigger || a == b || !Overlap(volume(a), volume(b))) continue;
        const std::string contact = a->name() + "<" + b->name();
        now.insert(contact);
        if (!earlier.contains(contact)) begun.push_back(contact);
      }
    EXPECT_EQ(Step(), begun) << count;
    earlier = now;
  }
  // Guards against a scene so sparse that the comparisons above would pass with next to nothing in
  // them.
  EXPECT_GT(earlier.size(), 100u);
}

TEST_F(Triggers, AHandlerMayChangeAnything) {
  const auto first = Watch(AddCollider("first", {0, 0, 0}));
  const auto second = Watch(AddCollider("second", {1.5f, 0, 0}));
  const auto moved = AddCollider("moved", {0.75f, 0, 0});
  const auto disabled = AddCollider("disabled", {0.75f, 0, 0});
  const Ref<Collider> destroyed = AddCollider("destroyed", {0.75f, 0, 0});
  // Runs after the handler from Watch, so "first<moved" is already noted when everything changes.
  // The contact of second with moved was found before and is still delivered, while those with the
  // disabled and the destroyed collider are dropped. The collider named "new" has to wait for the
  // next step.
  OnEnter(*first, [&](Collider&) {
    moved->transform().set_position({50, 0, 0});
    disabled->set_enabled(false);
    destroyed->scene_object().Destroy();
    for (int i = 0; i < 100; ++i) AddCollider("far", {0, 50, 0});
    AddCollider("new", {1.5f, 0, 0});
    first->scene_object().Destroy();
  });
  OnEnter(*first, [](Collider&) { ADD_FAILURE() << "called after it was destroyed"; });
  EXPECT_THAT(Step(), ElementsAre("first<moved", "second<moved"));
  EXPECT_THAT(Step(), ElementsAre("second<new"));
}

TEST_F(Triggers, AFailingOrDisabledHandlerDoesNotKeepOthersFromRunning) {
  const auto gate = AddCollider("gate");
  // Stepping the system from inside a handler raises an error, which makes this the failing
  // handler. The one from Watch is added last, so its note shows that the others still run.
  OnEnter(*gate, [&](Collider&) { world.System<TriggerSystem>().Step(); });
  OnEnter(*gate, [](Collider&) { ADD_FAILURE() << "called while disabled"; })->set_enabled(false);
  Watch(gate);
  AddCollider("ball");
  EXPECT_THAT(Step(), ElementsAre("gate<ball"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("from inside a trigger's handler")));
}

TEST_F(Triggers, WhatIsNotFiniteMeetsNothingAndHugeThingsStillWork) {
  for (const float bad : {NAN, INFINITY, -INFINITY})
    for (int axis = 0; axis < 3; ++axis) {
      Watch(AddCollider("lost"))->transform().local_position[axis] = bad;
      Watch(AddCollider("endless sphere"))->transform().local_scale[axis] = bad;
      Watch(AddCollider<BoxCollider>("endless box"))->transform().local_scale[axis] = bad;
      Watch(AddCollider<BoxCollider>("twisted"))->transform().local_rotation[axis] = bad;
    }
  // Coordinates near the largest float, about 3.4e38, overflow when squared. The centre of
  // "inside" is about 1.08e38 away and that of "beside" about 1.98e38, although the latter is only
  // 1.4e38 off on any one axis.
  Watch(AddCollider("huge", {3e38f, 0, 0}))->transform().local_scale = Vector3(3e38f);
  AddCollider("inside", {3.4e38f, 1e38f, 0});
  AddCollider("beside", {3e38f, 1.4e38f, 1.4e38f});
  Watch(AddCollider("gate"));
  AddCollider("ball");
  EXPECT_THAT(Step(), ElementsAre("huge<inside", "gate<ball"));
}

TEST_F(Triggers, AStepAllocatesNothingOnceWarm) {
  int contacts = 0;
  const auto swarm = Place("swarm");
  for (int i = 0; i < 100; ++i) {
    const auto gate = AddCollider("gate", {3 * i, 0, 0});
    gate->trigger = true;
    // A plain counter instead of Watch, whose strings and growing list could allocate and spoil
    // the measurement.
    OnEnter(*gate, [&](Collider&) { ++contacts; });
    AddCollider<BoxCollider>("box", {3 * i, 0, 0}, swarm.get());
  }
  const auto fly_in_and_out = [&] {
    // The three frames begin the contacts, keep them and end them, so a round covers each case and
    // leaves the swarm ready for the next. Two rounds of 100 pairs give the 200 contacts expected.
    for (const float height : {0.f, 0.f, 9.f}) {
      swarm->transform().local_position.y = height;
      RunFrames(1);
    }
  };
  fly_in_and_out();
  const long before = tovra_test::g_allocations;
  fly_in_and_out();
  EXPECT_EQ(tovra_test::g_allocations, before);
  EXPECT_EQ(contacts, 200);
}

TEST_F(Triggers, ANegativeSizeInAFileIsAnErrorNamingTheField) {
  const auto error = [&](const std::string& component) {
    return tovra_test::ErrorText<DataError>([&] { LoadObjects(R"([{"components": [)" + component + "]}]"); });
  };
  EXPECT_THAT(error(R"({"type": "Physics.SphereCollider", "fields": {"radius": -1}})"), HasSubstr("fields.radius: "));
  EXPECT_THAT(error(R"({"type": "Physics.BoxCollider", "fields": {"size": [1, 1, -2]}})"), HasSubstr("fields.size: "));
  EXPECT_THAT(error(R"({"type": "Physics.Collider"})"), HasSubstr("Physics.Collider"));
}

}  // namespace
