// A physics step must grow with the number of colliders and no faster, and hardly with the number
// of triggers.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/loop/frame_loop.h"
#include "platform/physics/trigger_system.h"
#include "platform/scene/world.h"
#include "ratio_report.h"

namespace {

using namespace platform;
using namespace platform::physics;

// Spheres and turned boxes scattered over a cube; the colliders fly through it and come back in on
// the other side.
class Scatter {
 public:
  // Triggers are scaled by 6 and stay where they are; colliders are scaled by 1, and each gets a
  // fixed step of up to 0.5 per axis.
  Scatter(std::int64_t trigger_count, std::int64_t collider_count) {
    while (std::ssize(triggers) < trigger_count) triggers.push_back(Place(6.f, true));
    while (std::ssize(colliders) < collider_count) {
      colliders.push_back(Place(1.f, false));
      movers_.push_back({&colliders.back()->transform(), RandomVector(0.5f)});
    }
  }

  void Move() {
    for (const auto& [transform, step] : movers_) {
      const Vector3 moved = transform->local_position + step;
      // Wraps each axis into the cube from -100 to 100. For 100.3, round(100.3 / 200) is 1, so 200
      // is taken off and -99.7 is left. For 40, round(0.2) is 0 and nothing changes. The density
      // therefore stays the same however many iterations run.
      transform->local_position = moved - 2 * kHalfWidth * glm::round(moved / (2 * kHalfWidth));
    }
  }

  FrameLoop loop;
  // Uses the loop, so it must stay declared after it.
  World world{loop};
  std::vector<Collider*> triggers;
  std::vector<Collider*> colliders;

 private:
  static constexpr float kHalfWidth = 100.f;

  Vector3 RandomVector(float limit) {
    std::uniform_real_distribution<float> number(-limit, limit);
    // Braces evaluate their elements from left to right, so x, y and z are drawn in a fixed order.
    return {number(random_), number(random_), number(random_)};
  }

  Collider* Place(float size, bool trigger) {
    const auto object = world.CreateObject();
    object->transform().local_position = RandomVector(kHalfWidth);
    // The vector is read as Euler angles in radians, so the boxes don't line up with the axes.
    object->transform().local_rotation = Quaternion(RandomVector(3.f));
    object->transform().local_scale = Vector3(size);
    std::shared_ptr<Collider> collider = std::make_shared<SphereCollider>();
    // The shape follows the world's object count: an odd count gives a box, an even one a sphere.
    if (world.objects().size() % 2) collider = std::make_shared<BoxCollider>();
    collider->trigger = trigger;
    object->Attach(collider);
    // A plain pointer without ownership; it relies on the object to keep the attached collider
    // alive.
    return collider.get();
  }

  // The fixed seed gives the same scene on each run for the same counts.
  std::mt19937 random_{1};
  std::vector<std::pair<Transform*, Vector3>> movers_;
};

void PhysicsStep(benchmark::State& state) {
  Scatter scene(state.range(0), state.range(1));
  TriggerSystem& system = scene.world.System<TriggerSystem>();
  for (auto _ : state) {
    // Moving the colliders is left out of the time, but it has to happen so that each step meets
    // changed positions.
    state.PauseTiming();
    scene.Move();
    state.ResumeTiming();
    system.Step();
  }
}
BENCHMARK(PhysicsStep)->Args({64, 1000})->Args({64, 10000})->Args({1000, 10000})->Unit(benchmark::kMicrosecond);

std::vector<Bounds> BoundsOf(const std::vector<Collider*>& colliders) {
  std::vector<Bounds> bounds;
  for (const Collider* collider : colliders) bounds.push_back(collider->VolumeAt(collider->transform()).bounds());
  return bounds;
}

// Boxes overlap when their intervals meet on all three axes. Touching counts: with x from 0 to 2
// and from 2 to 3, both comparisons hold.
bool Overlap(const Bounds& a, const Bounds& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y && a.min.z <= b.max.z &&
         b.min.z <= a.max.z;
}

// Only the tests: the bounds are ready in two arrays.
void PairwiseBounds(benchmark::State& state) {
  // Takes the same arguments and seed as PhysicsStep, so 64 and 10000 give that benchmark's
  // starting scene and 640,000 tests per iteration.
  const Scatter scene(state.range(0), state.range(1));
  const std::vector<Bounds> triggers = BoundsOf(scene.triggers);
  const std::vector<Bounds> colliders = BoundsOf(scene.colliders);
  for (auto _ : state) {
    int overlaps = 0;
    for (const Bounds& collider : colliders)
      for (const Bounds& trigger : triggers) overlaps += Overlap(trigger, collider);
    benchmark::DoNotOptimize(overlaps);
  }
}
BENCHMARK(PairwiseBounds)->Args({64, 10000})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Ten times the colliders may cost 12 times as much, and about 16 times the triggers (1000
  // against 64) only 3 times. The middle row sets a whole step against testing each pair of
  // bounds.
  return tovra_bench::RunWithRatios(argc, argv,
                                    {{"PhysicsStep/64/10000", "PhysicsStep/64/1000", 12},
                                     {"PhysicsStep/64/10000", "PairwiseBounds/64/10000", 5},
                                     {"PhysicsStep/1000/10000", "PhysicsStep/64/10000", 3}});
}
