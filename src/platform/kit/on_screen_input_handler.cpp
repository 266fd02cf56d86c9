#include "platform/kit/on_screen_input_handler.h"

#include "platform/core/log.h"
#include "platform/scene/world.h"

namespace platform::kit {

namespace {

void Collect(const auto& controls, auto& by_name) {
  for (const auto& control : controls) {
    const auto [earlier, added] = by_name.emplace(control->actionName, control);
    if (!added)
      throw ArgumentError("The action name '" + control->actionName + "' of " + control->ToString() +
                          " is already that of " + earlier->second->ToString() + ".");
  }
}

// Null when there is none of that name, or it has been destroyed.
auto FindControl(const auto& by_name, std::string_view action) {
  const auto found = by_name.find(action);
  return found != by_name.end() && IsPresent(found->second) ? found->second.lock() : nullptr;
}

}  // namespace

OnScreenInputHandler::OnScreenInputHandler(const World& world) {
  RunHook([&] {
    Collect(world.FindComponents<OnScreenButton>(InactiveObjects::Include), buttons_);
    Collect(world.FindComponents<OnScreenAxisPad>(InactiveObjects::Skip), axis_pads_);
    Collect(world.FindComponents<OnScreenJoystick>(InactiveObjects::Include), joysticks_);
  });
}

bool OnScreenInputHandler::ReadOnOff(std::string_view action) {
  const auto button = FindControl(buttons_, action);
  if (!button || !button->pressed()) return false;
  InputEvent.Raise();
  return true;
}

Vector2 OnScreenInputHandler::ReadVector(std::string_view action) {
  const auto joystick = FindControl(joysticks_, action);
  if (!joystick || !IsDetected(joystick->direction)) return Vector2(0.f);
  const Vector2 direction = joystick->direction;
  InputEvent.Raise();
  return direction;
}

}  // namespace platform::kit
