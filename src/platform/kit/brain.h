// Holds a character's current actions, which it reads from its input handler at the beginning of
// each step.
#pragma once

#include <memory>

#include "platform/kit/input_handler.h"
#include "platform/kit/stepper.h"

namespace platform::kit {

// Neutral by default.
struct Actions {
  bool jump = false;
  bool crouch = false;
  // x to the right, y forward.
  Vector2 movement{0.f};
  float pitch = 0.f;
  float roll = 0.f;
};

class Brain final : public SteppedComponent {
 public:
  // Makes the brain take an OnScreenInputHandler when it is created; stored as "onScreenInput".
  bool on_screen_input = false;
  // May be replaced at any time.
  std::shared_ptr<InputHandler> input_handler;

  // Neutral without a handler, after one has failed, and while the brain is not running.
  Actions actions() const noexcept { return actions_; }

  static void Describe(TypeBuilder<Brain>& type);

 private:
  void OnCreate() override;
  void OnDisable() override { actions_ = {}; }
  void ReadInput() override;

  Actions actions_;
};

// The actions of a brain that may be absent, which is no error.
inline Actions ActionsOf(const Ref<Brain>& brain) { return IsPresent(brain) ? brain->actions() : Actions{}; }

}  // namespace platform::kit
