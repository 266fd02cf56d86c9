// Turns the trigger on its object into a teleport: the object of every collider that enters it, and
// that collider's rigid body if it has one, are placed at the target. Only positions change, and
// there is no filter and no cooldown.
#pragma once

#include "platform/physics/trigger_handler.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

class Teleporter : public platform::Component, public platform::physics::TriggerHandler {
 public:
  // Without one, a contact raises NullReferenceError and moves nothing.
  platform::Ref<platform::Transform> target;

  static void Describe(platform::TypeBuilder<Teleporter>& type);

 private:
  void OnColliderEntered(platform::physics::Collider& collider) override;
};
