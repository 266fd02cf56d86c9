#include "platform/scene/component.h"

#include <algorithm>
#include <utility>

#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/storage/type_registry.h"

TOVRA_REGISTER_TYPE(platform::Component, "Component");

namespace platform {

void Component::Describe(TypeBuilder<Component>& type) { type.Abstract(); }

SceneObject& Component::scene_object() const {
  if (owner_) return *owner_;
  throw NullReferenceError("The component " + ToString() +
                           (destroying() ? " is used after it has been destroyed." : " is on no object."));
}

Transform& Component::transform() const { return scene_object().transform(); }

void Component::set_enabled(bool enabled) {
  enabled_ = enabled;
  RunDueHooks();
}

bool Component::running() const noexcept {
  return enabled_ && !destroying() && owner_ && owner_->active_in_hierarchy();
}

std::string Component::ToString() const { return name() + " (" + TypeRegistry::Global().NameOf(*this) + ")"; }

void Component::RunDueHooks() {
  if (!owner_ || !owner_->world()) return;
  const auto keep = Shared(*this);
  if (!created_ && !destroying() && !owner_->destroying() && owner_->active_in_hierarchy()) {
    created_ = true;
    owner_->world()->AwaitFirstFrame(keep);
    RunHook([this] { OnCreate(); });
  }
  if (!created_ || told_running_ == running()) return;
  told_running_ = !told_running_;
  RunHook([this] { told_running_ ? OnEnable() : OnDisable(); });
}

void Component::CheckCanBeDestroyed() const {
  if (!owner_ || owner_->destroying()) return;
  const auto& siblings = owner_->components();
  for (const auto& dependent : siblings) {
    const TypeInfo* required = dependent->required_component();
    if (!required || dependent.get() == this || dependent->destroying() || !required->is_instance(*this)) continue;
    const auto serves = [&](const auto& other) { return !other->destroying() && required->is_instance(*other); };
    if (std::count_if(siblings.begin(), siblings.end(), serves) == 1)
      throw InvalidOperationError(ToString() + " cannot be destroyed: " + dependent->ToString() + " requires it.");
  }
}

void Component::OnDestroyed() {
  if (std::exchange(told_running_, false)) RunHook([this] { OnDisable(); });
  if (created_) RunHook([this] { OnDestroy(); });
  if (owner_) owner_->Remove(*this);
}

}  // namespace platform
