// Plays a dialogue from the content with fixed choices, showing each line with its speaker.
#include "dialogue/chatterloom_manager.h"
#include "platform/content/content_system.h"
#include "platform/core/log.h"
#include "platform/loop/awaitables.h"
#include "platform/scene/scene_asset.h"
#include "platform/scene/world.h"
#include "platform/ui/widgets.h"
#include "steps.h"

using namespace Chatterloom;
using namespace platform;

Task<> sample::PlayDialogue() {
  constexpr int kReadingMilliseconds = 600;
  // Ask about the parrot; then, after its song, about the lights.
  const std::vector<std::uint16_t> choices{0, 1};

  World& world = *World::Current();
  world.LoadScene(*co_await Content::Load<SceneAsset>("Dialogue/Scene"));
  const auto graph = co_await Content::Load<ChatterloomGraph>("Dialogue/Ferry");

  // A Ref raises an error when its object is missing or has been destroyed.
  const Ref<SceneObject> box = world.Find("Dialogue");
  const Ref<ChatterloomManager> manager = box->FindComponent<ChatterloomManager>();
  const Ref<ui::Text> label = box->FindComponentBelow<ui::Text>();
  manager->OnDialogueEnded.Add([box](const auto&) { box->SetActive(false); });

  dialogue_line line = manager->StartDialogueEncounter(graph);
  std::size_t questions = 0;
  std::uint16_t choice = 0;
  do {
    label->set_text(line.character->displayName.value() + ": " + line.text.value());
    Log::Info(label->text());
    co_await Delay(kReadingMilliseconds);
    if (line.HasPlayerResponses()) {
      choice = choices.at(questions++);
      Log::Info("> " + line.playerResponces->at(choice).value());
    }
  } while (manager->GetNextDialogue(graph, line, choice));
}
