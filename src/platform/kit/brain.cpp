#include "platform/kit/brain.h"

#include "platform/kit/on_screen_input_handler.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/type_registry.h"

TOVRA_REGISTER_TYPE(platform::kit::Brain, "Kit.Brain");

namespace platform::kit {

void Brain::Describe(TypeBuilder<Brain>& type) { type.Field("onScreenInput", &Brain::on_screen_input); }

void Brain::OnCreate() {
  if (on_screen_input) input_handler = std::make_shared<OnScreenInputHandler>(*scene_object().world());
}

void Brain::ReadInput() {
  actions_ = {};
  // A share of its own, because a read may run code that replaces the handler, or stops the brain.
  const auto handler = input_handler;
  if (!handler) return;
  const Actions read{.jump = handler->ReadOnOff("Jump"),
                     .crouch = handler->ReadOnOff("Crouch"),
                     .movement = handler->ReadVector("Movement"),
                     .pitch = handler->ReadNumber("Pitch"),
                     .roll = handler->ReadNumber("Roll")};
  if (running()) actions_ = read;
}

}  // namespace platform::kit
