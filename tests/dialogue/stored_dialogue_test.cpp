// Dialogues in files: written, copied, made by the authoring tool, and the sample's.
#include <filesystem>

#include "dialogue/chatterloom_manager.h"
#include "dialogue_fixture.h"
#include "platform/assets/resources.h"
#include "platform/loop/frame_loop.h"
#include "platform/scene/scene_asset.h"
#include "platform/scene/world.h"
#include "platform/ui/widgets.h"
#include "support/process.h"
#include "support/temp_folder.h"

namespace dialogue_test {
namespace {

using platform::Resources;
using platform::WriteAsset;

class StoredDialogueTest : public DialogueTest {
 protected:
  void SetUp() override { Resources::SetAppFolder(app.path()); }
  // The app folder is static state of Resources and would otherwise still point to this test's
  // temporary folder after that is gone.
  void TearDown() override { Resources::SetAppFolder({}); }

  tovra_test::TempFolder app;
};

TEST_F(StoredDialogueTest, AFileAndACopyTellTheSameDialogueWithNodesOfTheirOwn) {
  const auto asking = Line("asking", {"是", "no"});
  Link(start, asking);
  // Function arguments are evaluated in no fixed order, so the places of these nodes in the graph
  // may vary; only start is sure to be nodes()[0].
  Link(asking, Chain(Jump(Line("aside"), "Bo"), Line("last")), "nextNode0");
  // After connecting, so that only a hook run by the load could hand the speaker on.
  start->characterDialogue.associatedCharacter = Speaker("Ann");
  const std::string text = WriteAsset(*graph);

  const auto loaded = assets.Load<ChatterloomGraph>("Graph", text);
  const auto copy = std::static_pointer_cast<ChatterloomGraph>(graph->Copy());
  graph->Destroy();
  for (const auto& other : {loaded, copy}) {
    EXPECT_EQ(other->GetRootNode(), other->nodes()[0]);
    EXPECT_THAT(Play(*other), ElementsAre("Ann: start", "asking [是] [no]", "Bo: aside", "last"));
    // Written after Play, so this also shows that having been played leaves no trace in the stored
    // text.
    EXPECT_EQ(WriteAsset(*other), text);
  }
}

TEST_F(StoredDialogueTest, ARemovedRootOrTargetIsStoredAsNone) {
  const auto target = Line("target");
  // The jump is the only node left once target and start are removed, hence index 0 and the cast
  // below.
  Jump(target);
  graph->RemoveNode(*target);
  graph->RemoveNode(*start);
  const auto loaded = assets.Load<ChatterloomGraph>("Graph", WriteAsset(*graph));
  EXPECT_EQ(loaded->GetRootNode(), nullptr);
  EXPECT_TRUE(static_cast<JumpNode&>(*loaded->nodes().at(0)).jumpNode.empty());
}

TEST_F(StoredDialogueTest, AResponseWithoutAPortGetsOneAtTheLoad) {
  const auto next = Line("next");
  start->hasPlayerResponses = true;
  start->AddPlayerResponse();
  Link(start, next, "nextNode0");
  // Added straight to the list, this response has no port; the load makes nextNode1 for it and
  // leaves the link at nextNode0 alone.
  start->playerResponses.emplace_back();
  const auto loaded = assets.Load<ChatterloomGraph>("Graph", WriteAsset(*graph));
  EXPECT_EQ(loaded->GetRootNode()->GetNextNode(0), loaded->nodes()[1]);
  EXPECT_NE(loaded->GetRootNode()->FindPort("nextNode1"), nullptr);
}

TEST_F(StoredDialogueTest, AWritersSlipsAreNamed) {
  const std::pair<std::string, const char*> cases[] = {
      {R"("root": 2)", "fields.root: id 2 is a Chatterloom.JumpNode, not a Chatterloom.ChatterloomNode"},
      {R"("root": "Stray")", "fields.root: the root must be a node of this graph"},
      {R"("connections": [{"from": 1, "output": "nextNode1", "to": 2}])",
       "the object with id 1: connections[0]: the node has no output 'nextNode1'"},
      {R"("connections": [{"from": 1, "output": "nextNode0", "to": 2}, {"from": 1, "output": "nextNode0", "to": 1}])",
       "the object with id 1: connections[1]: the port 'nextNode0' takes only one connection"}};
  // Stray has the right type for a root, so its row gets as far as the membership check, whereas
  // id 2 fails on its type.
  assets.files["Stray"] = R"({"type": "Chatterloom.ChatterloomNode"})";
  for (const auto& [fields, reason] : cases) {
    // Object 1 has one response and hence one response port, nextNode0, which makes nextNode1 an
    // unknown output. The key Bad is rewritten for each row; as every load fails, the next one
    // reads the new text.
    assets.files["Bad"] = R"({"type": "Chatterloom.ChatterloomGraph", "fields": {)" + fields + R"(}, "objects": [
        {"id": 1, "type": "Chatterloom.ChatterloomNode", "fields": {"playerResponses": [{"text": "Yes"}]}},
        {"id": 2, "type": "Chatterloom.JumpNode"}]})";
    EXPECT_EQ(ErrorText<platform::DataError>([&] { assets.Load("Bad"); }), std::string("Bad.json: ") + reason);
  }
}

TEST_F(StoredDialogueTest, AGraphReleasedInMidDialogueFreesItsCircles) {
  // This makes two circles: the jump targets start, and start is linked to the jump and back. One
  // step then leaves the graph inside the detour, with the jump still pending and start current.
  Chain(start, Jump(start), start);
  graph->InitializeGraph();
  graph->GoToNextNode();
  // These references do not own, so after start and graph let go, a node that can still be locked
  // would be one held by a circle.
  const std::vector<platform::Ref<Node>> nodes(graph->nodes().begin(), graph->nodes().end());
  start = nullptr;
  graph = nullptr;
  for (const auto& node : nodes) EXPECT_EQ(node.lock(), nullptr);
}

TEST_F(StoredDialogueTest, TheMenuEntriesMakeAssetsThatLoad) {
  const auto folder = app.path() / "Resources";
  std::filesystem::create_directory(folder);
  // The tool runs as a process of its own and writes into the folder that Resources reads.
  for (const char* menu : {"Chatterloom/Character", "Chatterloom/DialogueGraph"})
    EXPECT_EQ(tovra_test::RunProcess(TOVRA_CREATE_ASSET_PATH, {menu, folder.string()}).exit_code, 0);
  EXPECT_NE(Resources::Load<Character>("ChatterloomCharacter"), nullptr);
  EXPECT_NE(Resources::Load<ChatterloomGraph>("ChatterloomGraph"), nullptr);
}

TEST_F(StoredDialogueTest, TheSampleTellsItsStory) {
  std::filesystem::create_directory(app.path() / "Resources");
  std::filesystem::copy(TOVRA_SAMPLE_DIR "/content/Dialogue", app.path() / "Resources/Dialogue",
                        std::filesystem::copy_options::recursive);
  platform::FrameLoop loop;
  platform::World world(loop);
  world.LoadScene(*Resources::Load<platform::SceneAsset>("Dialogue/Scene"));
  const auto manager = world.Find("Dialogue")->FindComponent<ChatterloomManager>();
  const auto ferry = Resources::Load<ChatterloomGraph>("Dialogue/Ferry");

  std::vector<std::string> transcript;
  dialogue_line line = manager->StartDialogueEncounter(ferry);
  // Counts the questions answered, so the first takes response 0 and the second response 1. That
  // asks about the friend first and, when the song is over, declines to hear it again.
  std::uint16_t choice = 0;
  // The choice is worked out from the current line before the call overwrites it.
  do transcript.push_back(Show(line));
  while (manager->GetNextDialogue(ferry, line, line.HasPlayerResponses() ? choice++ : 0));
  EXPECT_THAT(transcript, ElementsAre("Narrator: Evening settles on the river. One small ferry is still waiting.",
                                      "Odile: Step in! I am Odile, and this is the last boat to Reedwater."
                                      " [Who is your friend, Odile?] [Straight to Reedwater, please.]",
                                      "Odile: My parrot knows the ferry song better than I do. Listen.",
                                      "Button: Row, says Button, the moon is round,",  //
                                      "Button: and supper is waiting on solid ground!",
                                      "Odile: It used to be my name in that song."
                                      " [Once more!] [Lovely. Are those the lights of Reedwater?]",
                                      "Narrator: The ferry glides into Reedwater just as the lanterns are lit."));
  EXPECT_TRUE(IsPresent(Resources::Load<Character>("Dialogue/Speakers/Button")->portrait->image));
}

}  // namespace
}  // namespace dialogue_test
