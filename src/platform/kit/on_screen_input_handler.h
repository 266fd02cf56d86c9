// Input on a phone: an on/off action is the on-screen button of its name, a vector action the
// joystick of its name. Number actions always read 0.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/core/event.h"
#include "platform/kit/input_handler.h"
#include "platform/kit/on_screen_controls.h"

namespace platform {
class World;
}

namespace platform::kit {

class OnScreenInputHandler final : public InputHandler {
 public:
  // Collects, once, the world's buttons, its axis pads on active objects and its joysticks, in that
  // order. A name repeated within a kind is logged as an unhandled exception and ends the
  // collection; the controls collected up to there work.
  explicit OnScreenInputHandler(const World& world);

  // Raised by each read that finds a pressed button or a joystick off its center, before it returns.
  Event<> InputEvent;

  bool ReadOnOff(std::string_view action) override;
  Vector2 ReadVector(std::string_view action) override;

 private:
  template <class Control>
  using ByName = std::map<std::string, Ref<Control>, std::less<>>;

  ByName<OnScreenButton> buttons_;
  ByName<OnScreenAxisPad> axis_pads_;
  ByName<OnScreenJoystick> joysticks_;
};

}  // namespace platform::kit
