/*
 * Finds, once per physics phase, which colliders began to overlap a trigger, and tells the
 * handlers on the trigger's object. Step collects the triggers into a tree, tests each entry
 * against it, and compares the sorted contacts with those of the step before. Colliders join and
 * leave through ids that only rise, so entries_ stays sorted and can be searched by halves.
 */
#include "platform/physics/trigger_system.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/loop/frame_loop.h"
#include "platform/physics/trigger_handler.h"
#include "platform/scene/world.h"

namespace platform::physics {

namespace {

// Nothing enters a trigger of its own.
bool BelongTogether(const Collider& a, const Collider& b) {
  if (&a.scene_object() == &b.scene_object()) return true;
  const auto body = a.rigid_body();
  // Without the test for null, two colliders that both lack a body would count as one.
  return body && body == b.rigid_body();
}

}  // namespace

TriggerSystem::TriggerSystem(World& world)
    : loop_(world.loop()), phase_handler_(loop_.AddPhaseHandler(FramePhase::Physics, [this] { Step(); })) {}

TriggerSystem::~TriggerSystem() { loop_.RemovePhaseHandler(FramePhase::Physics, phase_handler_); }

void TriggerSystem::Step() {
  if (stepping_) throw InvalidOperationError("A physics step was started from inside a trigger's handler.");
  // Must come first: the passes below use collider without a null check.
  std::erase_if(entries_, [](const Entry& entry) { return !entry.collider; });
  GatherTriggers();
  earlier_contacts_.swap(contacts_);
  FindContacts();

  stepping_ = true;
  for (const Contact& contact : contacts_)
    if (!std::binary_search(earlier_contacts_.begin(), earlier_contacts_.end(), contact)) CallHandlers(contact);
  stepping_ = false;
}

TriggerSystem::Id TriggerSystem::Add(Collider& collider) {
  entries_.push_back({next_id_, &collider, &collider.transform()});
  return next_id_++;
}

void TriggerSystem::Remove(Id id) { FindEntry(id).collider = nullptr; }

// The id must still have an entry. That holds for contacts, since entries are erased only at the
// start of a step.
TriggerSystem::Entry& TriggerSystem::FindEntry(Id id) {
  return *std::partition_point(entries_.begin(), entries_.end(), [id](const Entry& entry) { return entry.id < id; });
}

void TriggerSystem::GatherTriggers() {
  triggers_.clear();
  trigger_tree_.Clear();
  for (const Entry& entry : entries_) {
    if (!entry.collider->trigger) continue;
    const Volume volume = entry.volume();
    if (!volume.finite()) continue;
    trigger_tree_.Add(volume.bounds(), triggers_.size());
    triggers_.push_back({entry.id, volume});
  }
  trigger_tree_.Build();
}

void TriggerSystem::FindContacts() {
  contacts_.clear();
  for (const Entry& entry : entries_) {
    const Volume volume = entry.volume();
    if (!volume.finite()) continue;
    trigger_tree_.ForEachOverlap(volume.bounds(), [&](std::size_t index) {
      const Trigger& trigger = triggers_[index];
      // Two overlapping triggers, 1 and 2, give both {1, 2} and {2, 1}, one contact for each as
      // the trigger.
      if (trigger.id != entry.id && Overlap(trigger.volume, volume)) contacts_.push_back({trigger.id, entry.id});
    });
  }
  // Found collider by collider; sorting puts them in trigger order and allows the binary search in
  // Step.
  std::sort(contacts_.begin(), contacts_.end());
}

void TriggerSystem::CallHandlers(const Contact& contact) {
  // The pointers are copied out because a handler that adds a collider may move entries_.
  const Collider* trigger = FindEntry(contact.trigger).collider;
  Collider* collider = FindEntry(contact.collider).collider;
  if (!trigger || !collider || BelongTogether(*trigger, *collider)) return;
  // A copy, because handlers may add and destroy components.
  components_to_tell_ = trigger->scene_object().components();
  for (const auto& component : components_to_tell_) {
    auto* handler = dynamic_cast<TriggerHandler*>(component.get());
    if (handler && component->running() && trigger->running() && collider->running())
      RunHook([&] { handler->OnColliderEntered(*collider); });
  }
  components_to_tell_.clear();
}

}  // namespace platform::physics
