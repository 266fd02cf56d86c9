// The kit's step, once in every frame in which time passes, after the components' frame hooks.
// Each stage runs for all of a world's characters before the next begins, so the order of a
// character's components does not matter.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/event.h"
#include "platform/scene/component.h"

namespace platform {
class FrameLoop;
class World;
}  // namespace platform

namespace platform::kit {

// A component that takes part in the steps from its first frame on, while it is running. A stage
// that raises is logged as an unhandled exception, and the step goes on.
class SteppedComponent : public Component {
 private:
  friend class Stepper;

  void OnFirstFrame() final;

  // The stages, in their order.
  virtual void ReadInput() {}
  virtual void BeforeMove(float /*dt*/) {}
  virtual void Move(float /*dt*/) {}
  virtual void AfterMove(float /*dt*/) {}
};

class Stepper {
 public:
  // A frame counts as this many seconds at most, so that a stall slows a character down instead of
  // throwing it past the triggers in its way.
  static constexpr float kLongestFrame = 0.25f;

  // Made by World::System for the first stepped component.
  explicit Stepper(World& world);
  ~Stepper();
  Stepper(const Stepper&) = delete;
  Stepper& operator=(const Stepper&) = delete;

 private:
  friend class SteppedComponent;

  void Step();
  template <class... Args>
  void RunStage(void (SteppedComponent::*stage)(Args...), Args... args);

  FrameLoop& loop_;
  HandlerId phase_handler_;
  // Grows only in the start phase, so never during a step.
  std::vector<Ref<SteppedComponent>> components_;
};

}  // namespace platform::kit
