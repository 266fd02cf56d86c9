// A world's running colliders, and the step that finds which of them have entered a trigger.
//
// A step first finds every overlap and only then calls handlers, so what a handler moves counts in
// the next step, and handlers cannot keep a step going. Contacts come trigger by trigger, and both
// triggers and entering colliders in the order in which they began to run.
#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/event.h"
#include "platform/physics/bounds_tree.h"
#include "platform/physics/collider.h"

namespace platform {
class FrameLoop;
class World;
}  // namespace platform

namespace platform::physics {

class TriggerSystem {
 public:
  // Made by World::System when the first collider runs.
  explicit TriggerSystem(World& world);
  ~TriggerSystem();
  TriggerSystem(const TriggerSystem&) = delete;
  TriggerSystem& operator=(const TriggerSystem&) = delete;

  // Runs in the physics phase of every frame. Raises InvalidOperationError from inside a handler.
  void Step();

 private:
  friend class Collider;

  // Rising and never used twice: a collider that runs again is a new one, whose overlaps begin anew.
  using Id = std::uint64_t;
  struct Entry {
    Id id;
    // Null from the collider's removal to the next step.
    Collider* collider;
    const Transform* transform;

    Volume volume() const { return collider->VolumeAt(*transform); }
  };
  struct Trigger {
    Id id;
    Volume volume;
  };
  struct Contact {
    Id trigger;
    Id collider;

    auto operator<=>(const Contact&) const = default;
  };

  Id Add(Collider& collider);
  void Remove(Id id);
  Entry& FindEntry(Id id);

  void GatherTriggers();
  void FindContacts();
  void CallHandlers(const Contact& contact);

  FrameLoop& loop_;
  HandlerId phase_handler_;
  // In the order of their ids.
  std::vector<Entry> entries_;
  Id next_id_ = 0;
  bool stepping_ = false;
  // Both sorted.
  std::vector<Contact> contacts_;
  std::vector<Contact> earlier_contacts_;

  // Filled anew in each step; members so that a step allocates nothing.
  std::vector<Trigger> triggers_;
  BoundsTree trigger_tree_;
  std::vector<std::shared_ptr<Component>> components_to_tell_;
};

}  // namespace platform::physics
