// What a component also derives from to be told of colliders that enter a trigger on its object.
//
//   class Coin : public platform::Component, public platform::physics::TriggerHandler {
//     void OnColliderEntered(platform::physics::Collider&) override { scene_object().Destroy(); }
//   };
#pragma once

namespace platform::physics {

class Collider;

class TriggerHandler {
 public:
  // Once for each overlap that began, while the component is running. It may move, disable or
  // destroy anything, its own object included; an error is logged and the other handlers still run.
  virtual void OnColliderEntered(Collider& collider) = 0;

 protected:
  ~TriggerHandler() = default;
};

}  // namespace platform::physics
