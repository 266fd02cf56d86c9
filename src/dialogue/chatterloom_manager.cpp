/*
 * Takes each line from the graph and finishes it before any subscriber sees it: the texts are
 * checked, a missing speaker is filled in, and then the replacements run over the text and every
 * response. The graph moves before its line is processed, so an error raised by a line leaves the
 * graph already at that line's node.
 */
#include "dialogue/chatterloom_manager.h"

#include <set>
#include <string_view>

#include "platform/storage/type_registry.h"

TOVRA_REGISTER_TYPE(Chatterloom::ChatterloomManager, "Chatterloom.ChatterloomManager");

namespace Chatterloom {

namespace {

ChatterloomGraph& Require(const std::shared_ptr<ChatterloomGraph>& graph) {
  if (!graph) throw platform::NullReferenceError("The dialogue manager is given no dialogue graph.");
  return *graph;
}

// Before anything is replaced, so that a line which is refused stays unprocessed.
void RequireTexts(const dialogue_line& line) {
  if (!line.text) throw platform::NullReferenceError("A dialogue line has no text.");
  if (!line.playerResponces) return;
  for (const auto& response : *line.playerResponces)
    if (!response) throw platform::NullReferenceError("A response to the line '" + *line.text + "' has no text.");
}

// Absent and empty keys are exempt, so several unfilled entries may stand side by side. The set
// holds views into `entries`, which outlives it.
void CheckKeysDiffer(const std::vector<TextReplacement>& entries) {
  std::set<std::string_view> keys;
  for (const auto& [key, value] : entries)
    if (key && !key->empty() && !keys.insert(*key).second)
      throw platform::ArgumentError("the key '" + *key + "' is listed twice");
}

}  // namespace

dialogue_line ChatterloomManager::StartDialogueEncounter(const std::shared_ptr<ChatterloomGraph>& _graph) {
  Require(_graph).InitializeGraph();
  dialogue_line line = UpdateDialogueLine(_graph->GetCurrentDialogueLine());
  // Copies of the line share the response array, so a subscriber that edits a response changes it
  // for the caller too.
  OnDialogueStarted.Raise(_graph, line);
  return line;
}

bool ChatterloomManager::GetNextDialogue(const std::shared_ptr<ChatterloomGraph>& _graph, dialogue_line& _outLine,
                                         std::uint16_t dialogueChoice) {
  // Cleared before the graph is checked or moved, so neither an error there nor the end of the
  // dialogue leaves the previous line with the caller.
  _outLine = {nullptr, "", nullptr};
  if (!Require(_graph).GoToNextNode(dialogueChoice)) {
    OnDialogueEnded.Raise(_graph);
    return false;
  }
  _outLine = _graph->GetCurrentDialogueLine();
  Process(_outLine);
  // Raising copies the line, which is wasted when nobody listens.
  if (!OnDialogueProgressed.empty()) OnDialogueProgressed.Raise(_graph, _outLine);
  return true;
}

bool ChatterloomManager::EndDialogueEncounter(const std::shared_ptr<ChatterloomGraph>& _graph) {
  OnDialogueEnded.Raise(_graph);
  return true;
}

dialogue_line ChatterloomManager::UpdateDialogueLine(dialogue_line _dialogueLine) const {
  Process(_dialogueLine);
  return _dialogueLine;
}

void ChatterloomManager::Describe(platform::TypeBuilder<ChatterloomManager>& type) {
  type.Field("playerCharacter", &ChatterloomManager::playerCharacter)
      .Field("defaultNullCharacter", &ChatterloomManager::defaultNullCharacter)
      .Field("CharacterNameLookup", &ChatterloomManager::CharacterNameLookup)
      .Field("dynamicTextReplacers", &ChatterloomManager::dynamicTextReplacers, &CheckKeysDiffer);
}

void ChatterloomManager::Process(dialogue_line& line) const {
  RequireTexts(line);
  if (!IsPresent(line.character)) line.character = defaultNullCharacter;
  // Holds the speaker while the replacements read its name through a plain pointer.
  const std::shared_ptr<Character> speaker = line.character.lock();
  ReplaceDyanmicText(*line.text, speaker.get());
  if (!line.playerResponces) return;
  // In a response, too, the name placeholder stands for the speaker of the line, not for the
  // player.
  for (auto& response : *line.playerResponces) ReplaceDyanmicText(*response, speaker.get());
}

void ChatterloomManager::ReplaceDyanmicText(std::string& _text, const Character* _character) const {
  // A named constant of the same type as displayName lets the conditional below yield a reference
  // instead of copying the name.
  static const std::optional<std::string> kNoName;
  // The name goes in first, so the map applies to it as well: with the name "{Title} Ann" and an
  // entry from "{Title}" to "Dr", "{CharacterName}" ends as "Dr Ann".
  ReplaceAll(_text, CharacterNameLookup, _character ? _character->displayName : kNoName);
  for (const auto& [key, value] : dynamicTextReplacers) ReplaceAll(_text, key, value);
}

}  // namespace Chatterloom
