// Steers a character in free flight into a teleporter, and logs where it lands.
#include "platform/content/content_system.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/kit/brain.h"
#include "platform/loop/awaitables.h"
#include "platform/physics/collider.h"
#include "platform/physics/trigger_handler.h"
#include "platform/scene/scene_asset.h"
#include "platform/scene/world.h"
#include "steps.h"

using namespace platform;

namespace {

// In place of a player's thumb on the joystick.
struct FullAhead : kit::InputHandler {
  Vector2 ReadVector(std::string_view action) override { return action == "Movement" ? Vector2(0, 1) : Vector2(0); }
};

// Added to the gate after its Teleporter, so it meets a collider that has just been moved.
struct Lookout : Component, physics::TriggerHandler {
  std::optional<Vector3> landing;

  void OnColliderEntered(physics::Collider& collider) override { landing = collider.transform().position(); }
};

}  // namespace

Task<> sample::FlyIntoTeleporter() {
  World& world = *World::Current();
  world.LoadScene(*co_await Content::Load<SceneAsset>("Character/Flight"));

  const Ref<SceneObject> flyer = world.Find("Flyer");
  const Ref<SceneObject> gate = world.Find("Gate");
  const Ref<kit::Brain> brain = flyer->FindComponent<kit::Brain>();
  const Ref<Lookout> lookout = gate->AddComponent<Lookout>();

  Log::Info("The flyer heads for the gate.");
  brain->input_handler = std::make_shared<FullAhead>();
  co_await WaitUntil([&] { return lookout->landing.has_value(); });

  const Vector3 landing = *lookout->landing;
  Log::Info(Format("The flyer lands at ({0}, {1}, {2}).", landing.x, landing.y, landing.z));
}
