// The controls on a phone's screen, each named after the action that it stands for. They hold what
// the user's fingers do to them; the on-screen input handler reads that.
#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform::kit {

class OnScreenControl : public Component {
 public:
  std::string actionName;

  static void Describe(TypeBuilder<OnScreenControl>& type);
};

class OnScreenButton final : public OnScreenControl {
 public:
  // From pointer down to pointer up, or until the button stops running.
  bool pressed() const noexcept { return pressed_; }
  void PointerDown() { pressed_ = running(); }
  void PointerUp() { pressed_ = false; }

  static void Describe(TypeBuilder<OnScreenButton>& type);

 private:
  void OnDisable() override { pressed_ = false; }

  bool pressed_ = false;
};

// No action is read from a pad; the handler only sees to it that its name is unique.
class OnScreenAxisPad final : public OnScreenControl {
 public:
  static void Describe(TypeBuilder<OnScreenAxisPad>& type);
};

class OnScreenJoystick final : public OnScreenControl {
 public:
  // x to the right, y up the screen; of length 1 at the rim and zero at rest.
  Vector2 direction{0.f};

  static void Describe(TypeBuilder<OnScreenJoystick>& type);
};

}  // namespace platform::kit
