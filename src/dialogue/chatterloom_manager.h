// The scene component through which the application runs dialogues. It steps a graph, gives each
// line a speaker, fills in the name placeholder and the scene's replacement map, and reports it.
//
//   manager->OnDialogueEnded.Add([](const auto& graph) { ... });
//   dialogue_line line = manager->StartDialogueEncounter(graph);
//   do Show(line);
//   while (manager->GetNextDialogue(graph, line, AskPlayer()));
//
// The state of a dialogue lives in its graph, so one manager can drive any number of them. No
// error is caught, a subscriber's included. Subscribe from any thread; all else is main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogue/chatterloom_graph.h"
#include "dialogue/text_replacement.h"
#include "platform/core/event.h"
#include "platform/scene/component.h"

namespace Chatterloom {

class ChatterloomManager : public platform::Component {
 public:
  using LineEvent = platform::Event<std::shared_ptr<ChatterloomGraph>, dialogue_line>;
  using GraphEvent = platform::Event<std::shared_ptr<ChatterloomGraph>>;
  using DialogueGraphLineDelegate = LineEvent::Subscriber;
  using DialogueGraphDelegate = GraphEvent::Subscriber;

  LineEvent OnDialogueStarted;
  LineEvent OnDialogueProgressed;
  GraphEvent OnDialogueEnded;

  // Goes to the graph's root and returns its processed line. A null graph raises NullReferenceError.
  dialogue_line StartDialogueEncounter(const std::shared_ptr<ChatterloomGraph>& _graph);
  // True with the next processed line in `_outLine`. False at the end of the dialogue, with no
  // speaker, the text "" and no responses.
  bool GetNextDialogue(const std::shared_ptr<ChatterloomGraph>& _graph, dialogue_line& _outLine,
                       std::uint16_t dialogueChoice = 0);
  // Only raises OnDialogueEnded: the graph stays where it is. Always true.
  bool EndDialogueEncounter(const std::shared_ptr<ChatterloomGraph>& _graph);

  // The line with the default speaker if it has none, and with its texts replaced. The responses
  // are processed in place, so every copy of the line sees that. An absent text raises
  // NullReferenceError.
  dialogue_line UpdateDialogueLine(dialogue_line _dialogueLine) const;

  static void Describe(platform::TypeBuilder<ChatterloomManager>& type);

 private:
  void Process(dialogue_line& line) const;
  void ReplaceDyanmicText(std::string& _text, const Character* _character) const;

  // Stored for the application's authors; never read here.
  platform::Ref<Character> playerCharacter;
  platform::Ref<Character> defaultNullCharacter;
  std::optional<std::string> CharacterNameLookup = "{CharacterName}";
  // Applied in this order, each to the result of the one before.
  std::vector<TextReplacement> dynamicTextReplacers;
};

}  // namespace Chatterloom
