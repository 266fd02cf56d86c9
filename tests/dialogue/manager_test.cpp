// The manager: encounters, their events and the processing of lines.
#include "dialogue/chatterloom_manager.h"
#include "dialogue_fixture.h"
#include "platform/core/text.h"
#include "platform/scene/scene_asset.h"

namespace dialogue_test {
namespace {

using platform::NullReferenceError;

class ManagerTest : public DialogueTest {
 protected:
  // As a scene brings it.
  std::shared_ptr<ChatterloomManager> Manager(const std::string& fields = "") {
    // The file count in the key sets this scene apart from assets added earlier.
    const auto scene = assets.Load<platform::SceneAsset>("Scene" + std::to_string(assets.files.size()),
                                                         R"({"type": "Scene", "fields": {"objects": [{"components": [
             {"type": "Chatterloom.ChatterloomManager", "fields": {)" +
                                                             fields + "}}]}]}}");
    return scene->MakeObjects().at(0)->FindComponent<ChatterloomManager>();
  }

  // All handlers write to one list, so its order is the order of the raises across the different
  // events. An end raised with null is recorded as "ended another".
  void Record(ChatterloomManager& manager) {
    manager.OnDialogueStarted.Add([this](auto, auto shown) { events.push_back("started " + Show(shown)); });
    manager.OnDialogueProgressed.Add([this](auto, auto shown) { events.push_back("progressed " + Show(shown)); });
    manager.OnDialogueEnded.Add([this](auto ended) { events.push_back(ended == graph ? "ended" : "ended another"); });
  }

  std::vector<std::string> events;
  dialogue_line line;
};

// Entries keep their order, which decides the outcome of the replacement. The single pair a and 1
// gives "dynamicTextReplacers": [{"key": "a", "value": "1"}], the doubled braces of the pattern
// turning into single ones.
std::string Map(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string list;
  for (const auto& [key, value] : entries)
    list += platform::Format(R"({0}{{"key": "{1}", "value": "{2}"}})", list.empty() ? "" : ",", key, value);
  return R"("dynamicTextReplacers": [)" + list + "]";
}

// The speaker's name goes in first, then each map entry in list order over the result so far, in a
// single literal pass that does not look again at what it inserted. So {a} becomes {b} and then x
// when {a} is listed first, but stops at {b} when {b} is listed first. An entry without a value
// deletes its key, one with a missing or empty key does nothing, and an empty or null lookup
// switches the name step off.
TEST_F(ManagerTest, TheRulesOfReplacement) {
  const struct {
    std::string fields;
    std::optional<std::string> name;
    const char *text, *expected;
  } cases[] = {
      {"", "Bo", "{CharacterName} and {CharacterName}, {charactername}", "Bo and Bo, {charactername}"},
      {"", std::nullopt, "Hi {CharacterName}!", "Hi !"},
      {Map({{"{a}", "{b}"}, {"{b}", "x"}}), "Bo", "{a}", "x"},
      {Map({{"{b}", "x"}, {"{a}", "{b}"}}), "Bo", "{a}", "{b}"},
      {Map({{"{b}", "x"}}), "{b}", "{CharacterName}", "x"},
      {Map({{"{a}", "{CharacterName}"}}), "Bo", "{a}", "{CharacterName}"},
      {Map({{"aa", "b"}}), "Bo", "aaa", "ba"},
      {Map({{"a", "aa"}}), "Bo", "a-a-", "aa-aa-"},
      {Map({{".*", "$1"}}), "Bo", "a.*b", "a$1b"},
      {R"("CharacterNameLookup": "【名】", )" + Map({{"河", "小河"}}), "阿安", "【名】过河，河水清",
       "阿安过小河，小河水清"},
      {R"("dynamicTextReplacers": [{"key": "b"}, {"value": "x"}, {"key": "", "value": "x"}])", "Bo", "abc", "ac"},
      {R"("CharacterNameLookup": "")", "Bo", "{CharacterName}", "{CharacterName}"},
      {R"("CharacterNameLookup": null)", "Bo", "{CharacterName}", "{CharacterName}"},
  };
  const auto speaker = Speaker("Speaker");
  for (const auto& one : cases) {
    speaker->displayName = one.name;
    EXPECT_EQ(Manager(one.fields)->UpdateDialogueLine({speaker, one.text, nullptr}).text, one.expected) << one.fields;
  }
}

TEST_F(ManagerTest, AMapWithARepeatedKeyIsRefused) {
  EXPECT_THAT(ErrorText<platform::DataError>([&] {
                Manager(Map({{"a", "1"}, {"a", "2"}}));
              }),
              HasSubstr("dynamicTextReplacers: the key 'a' is listed twice"));
}

TEST_F(ManagerTest, ALineWithoutAPresentSpeakerGetsTheDefaultOneAndSharesItsResponses) {
  const auto ann = Speaker("Ann"), gone = Speaker("Gone");
  gone->Destroy();
  const auto manager = Manager(R"("defaultNullCharacter": "Ann")");
  // The line is handed over by value but its responses sit behind a shared pointer, so the
  // rewritten response shows in the caller's line too, while text and speaker stay as they were.
  line = {gone, "Hello {CharacterName}", std::make_shared<dialogue_line::Responses>(1, "Bye {CharacterName}")};
  EXPECT_EQ(Show(manager->UpdateDialogueLine(line)), "Ann: Hello Ann [Bye Ann]");
  EXPECT_EQ(Show(line), "Gone: Hello {CharacterName} [Bye Ann]");

  line.playerResponces->clear();
  // Without a default, the destroyed speaker is dropped and the name is replaced by nothing.
  EXPECT_EQ(Show(Manager()->UpdateDialogueLine(line)), "Hello ");
  ann->Destroy();
  EXPECT_EQ(Show(manager->UpdateDialogueLine(line)), "Ann: Hello Ann") << "the default is taken without a test";
}

TEST_F(ManagerTest, AnEncounterReportsItsStartEachStepAndItsEnd) {
  const auto asking = Line("Tea, {x}?", {"No", "Yes, {x}"});
  Link(start, asking);
  // Only the second response is connected, so the step with the default choice fails and the one
  // with choice 1 succeeds.
  Link(asking, Line("Here."), "nextNode1");
  const auto manager = Manager(Map({{"{x}", "friend"}}));
  Record(*manager);

  EXPECT_EQ(Show(manager->StartDialogueEncounter(graph)), "start");
  EXPECT_TRUE(manager->GetNextDialogue(graph, line));
  EXPECT_EQ(Show(line), "Tea, friend? [No] [Yes, friend]");
  // A failed step blanks the line and raises the ended event by itself, so the explicit end
  // further down adds a second "ended".
  EXPECT_FALSE(manager->GetNextDialogue(graph, line));
  EXPECT_EQ(Show(line), "");
  EXPECT_EQ(line.playerResponces, nullptr);
  EXPECT_TRUE(manager->EndDialogueEncounter(graph));
  EXPECT_TRUE(manager->GetNextDialogue(graph, line, 1)) << "ending leaves the graph where it is";
  manager->StartDialogueEncounter(graph);
  manager->EndDialogueEncounter(nullptr);
  EXPECT_THAT(events, ElementsAre("started start", "progressed Tea, friend? [No] [Yes, friend]", "ended", "ended",
                                  "progressed Here.", "started start", "ended another"));
}

TEST_F(ManagerTest, AFailureReachesTheCallerAndRaisesNoEvent) {
  const auto manager = Manager();
  Record(*manager);
  EXPECT_THROW(manager->StartDialogueEncounter(nullptr), NullReferenceError);
  EXPECT_THROW(manager->GetNextDialogue(nullptr, line), NullReferenceError);
  EXPECT_EQ(line.text, "");

  const auto broken = Line("I am {CharacterName}", {""});
  broken->playerResponses[0].text.reset();
  Link(start, broken);
  // Processing fails on the absent text, but the graph already stands at start by then, so the
  // next call steps on to broken.
  start->characterDialogue.text.reset();
  EXPECT_THROW(manager->StartDialogueEncounter(graph), NullReferenceError);
  EXPECT_THROW(manager->GetNextDialogue(graph, line), NullReferenceError);
  // The caller's line was set before the replacement ran on a copy, so it holds the raw text
  // although the failure came from the response.
  EXPECT_EQ(Show(line), "I am {CharacterName} [(absent)]");
  EXPECT_THAT(events, testing::IsEmpty());
}

TEST_F(ManagerTest, ASubscribersErrorEndsTheRaiseButNotTheStep) {
  Chain(start, Line("next{CharacterName}"));
  const auto manager = Manager();
  const ChatterloomManager::DialogueGraphLineDelegate failing([](auto, auto) { throw std::logic_error("no"); });
  // Added before the recorder, so the exception cuts the raise short before the recorder's turn
  // and no "progressed" entry appears.
  manager->OnDialogueProgressed.Add(failing);
  Record(*manager);
  manager->StartDialogueEncounter(graph);
  EXPECT_THROW(manager->GetNextDialogue(graph, line), std::logic_error);
  EXPECT_EQ(Show(line), "next");
  EXPECT_THAT(events, ElementsAre("started start"));
}

}  // namespace
}  // namespace dialogue_test
