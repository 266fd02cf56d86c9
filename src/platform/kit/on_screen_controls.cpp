#include "platform/kit/on_screen_controls.h"

#include "platform/storage/type_registry.h"

TOVRA_REGISTER_TYPE(platform::kit::OnScreenButton, "Kit.OnScreenButton");
TOVRA_REGISTER_TYPE(platform::kit::OnScreenAxisPad, "Kit.OnScreenAxisPad");
TOVRA_REGISTER_TYPE(platform::kit::OnScreenJoystick, "Kit.OnScreenJoystick");

namespace platform::kit {

void OnScreenControl::Describe(TypeBuilder<OnScreenControl>& type) {
  type.Field("actionName", &OnScreenControl::actionName);
}

void OnScreenButton::Describe(TypeBuilder<OnScreenButton>& type) { type.Base<OnScreenControl>(); }

void OnScreenAxisPad::Describe(TypeBuilder<OnScreenAxisPad>& type) { type.Base<OnScreenControl>(); }

void OnScreenJoystick::Describe(TypeBuilder<OnScreenJoystick>& type) { type.Base<OnScreenControl>(); }

}  // namespace platform::kit
