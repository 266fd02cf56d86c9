/*
 * Runs a world's stepped components through four stages from one Update handler. Components
 * register themselves at their first frame and are held by references that must be locked, so a
 * step first drops those no longer present.
 */
#include "platform/kit/stepper.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/loop/frame_loop.h"
#include "platform/scene/world.h"

namespace platform::kit {

void SteppedComponent::OnFirstFrame() {
  scene_object().world()->System<Stepper>().components_.push_back(Shared(*this));
}

Stepper::Stepper(World& world)
    : loop_(world.loop()), phase_handler_(loop_.AddPhaseHandler(FramePhase::Update, [this] { Step(); })) {}

// The handler captures this, so it must not outlive the stepper.
Stepper::~Stepper() { loop_.RemovePhaseHandler(FramePhase::Update, phase_handler_); }

template <class... Args>
void Stepper::RunStage(void (SteppedComponent::*stage)(Args...), Args... args) {
  // running() is asked again at each stage, so a component stopped in ReadInput misses Move in the
  // same step.
  for (const auto& entry : components_)
    if (const auto component = entry.lock(); component && component->running())
      RunHook([&] { (*component.*stage)(args...); });
}

void Stepper::Step() {
  std::erase_if(components_, [](const auto& component) { return !IsPresent(component); });
  // The cap comes before the scale: a 1 s stall at scale 2 gives 0.25 * 2 = 0.5 s.
  const float dt = std::min(loop_.unscaled_delta_time(), kLongestFrame) * loop_.time_scale();
  // States may turn a character by an angle per step, which must not go on while time stands still.
  if (dt == 0.f) return;
  RunStage(&SteppedComponent::ReadInput);
  RunStage(&SteppedComponent::BeforeMove, dt);
  RunStage(&SteppedComponent::Move, dt);
  RunStage(&SteppedComponent::AfterMove, dt);
}

}  // namespace platform::kit
