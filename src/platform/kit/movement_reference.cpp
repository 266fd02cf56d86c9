#include "platform/kit/movement_reference.h"

#include <algorithm>

#include "platform/storage/type_info.h"

namespace platform::kit {

void MovementReference::Describe(TypeBuilder<MovementReference>& type) {
  const auto check_mode = [](Mode mode) {
    if (mode < Mode::Actor || mode > Mode::External)
      throw ArgumentError("expected 0 (the actor), 1 (the world) or 2 (the external reference)");
  };
  type.Field("mode", &MovementReference::mode, check_mode)
      .Field("externalReference", &MovementReference::external_reference);
}

void MovementReference::Update(const Ref<Actor>& actor, const Vector2& movement) {
  input_movement_ = Vector3(movement.x, 0.f, movement.y) / std::max(glm::length(movement), 1.f);
  if (mode == Mode::Actor && IsPresent(actor)) input_movement_ = actor->transform().rotation() * input_movement_;
  if (mode == Mode::External && IsPresent(external_reference))
    input_movement_ = external_reference->rotation() * input_movement_;
}

}  // namespace platform::kit
