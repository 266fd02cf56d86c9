// The two kinds of node: responses and their ports, port values and the connection hook.
#include "dialogue_fixture.h"

namespace dialogue_test {
namespace {

using NodesTest = DialogueTest;

TEST_F(NodesTest, AChoiceLeadsThroughItsPortOnlyWhileTheNodeHasResponsesSwitchedOn) {
  const auto asking = Line("asking", {"0", "1"}), plain = Line("plain"), answer = Line("answer");
  Link(asking, plain);
  Link(asking, start);
  Link(asking, start, "nextNode1");
  // A response port holds one connection, so this replaces the one to start made just above.
  Link(asking, answer, "nextNode1");
  // With responses on, an unconnected or missing response port gives null; there is no fallback to
  // nextNode.
  EXPECT_EQ(asking->GetNextNode(), nullptr);
  EXPECT_EQ(asking->GetNextNode(1), answer);
  EXPECT_EQ(asking->GetNextNode(65535), nullptr);

  // With responses off the choice is ignored and nextNode is followed to its first present node:
  // plain until it is destroyed, then start.
  asking->hasPlayerResponses = false;
  EXPECT_EQ(asking->GetNextNode(1), plain);
  plain->Destroy();
  EXPECT_EQ(asking->GetNextNode(1), start);
}

TEST_F(NodesTest, RemovingAResponseKeepsTheOthersPairedWithTheirConnections) {
  const auto asking = Line("asking", {"a", "b", "c", "d"}), a = Line("a"), b = Line("b"), d = Line("d");
  Link(asking, a, "nextNode0");
  Link(asking, b, "nextNode1");
  Link(asking, d, "nextNode3");
  // Set after the links, so the speaker could reach d only if moving its connection ran the
  // connection hook again.
  asking->characterDialogue.associatedCharacter = Speaker("Ann");

  // Later responses move down with their links: c goes from 2 to 1, still unconnected, d from 3 to
  // 2, and the last port, nextNode3, disappears.
  asking->RemovePlayerResponse(1);
  EXPECT_EQ(Show(ChatterloomGraph::CreateDialogueLine(asking, nullptr, nullptr)), "Ann: asking [a] [c] [d]");
  EXPECT_EQ(asking->GetNextNode(0), a);
  EXPECT_EQ(asking->GetNextNode(1), nullptr);
  EXPECT_EQ(asking->GetNextNode(2), d);
  EXPECT_EQ(asking->FindPort("nextNode3"), nullptr);
  EXPECT_FALSE(b->GetValue(b->FindPort("previousNodes")).has_value());
  EXPECT_TRUE(d->characterDialogue.associatedCharacter.empty()) << "moving a connection makes no new one";

  asking->ClearPlayerResponses();
  EXPECT_TRUE(asking->playerResponses.empty());
  EXPECT_EQ(asking->FindPort("nextNode0"), nullptr);
}

TEST_F(NodesTest, ResponsesAndPortsThatDisagreeRaise) {
  const auto asking = Line("asking", {"a", "b", "c"});
  EXPECT_EQ(ErrorText<platform::ArgumentError>([&] { asking->RemovePlayerResponse(-1); }),
            "port nextNode-1 doesn't exist");

  // Now there are two responses but three ports. Removal takes the port away first and then fails
  // on the list, so nextNode2 is gone in spite of the error.
  asking->playerResponses.pop_back();
  EXPECT_THROW(asking->RemovePlayerResponse(2), platform::ArgumentOutOfRangeError);
  EXPECT_EQ(asking->FindPort("nextNode2"), nullptr);

  // Clearing removes the ports in order before it empties the list: nextNode0 goes, the missing
  // nextNode1 raises, and both responses remain.
  asking->RemoveDynamicPort("nextNode1");
  EXPECT_EQ(ErrorText<platform::ArgumentError>([&] { asking->ClearPlayerResponses(); }),
            "port nextNode1 doesn't exist");
  EXPECT_EQ(asking->FindPort("nextNode0"), nullptr);
  EXPECT_EQ(asking->playerResponses.size(), 2u);
}

TEST_F(NodesTest, APortsValueIsTheNodesAtTheAskedNodesOwnPortOfThatName) {
  const auto asking = Line("asking", {"a"});
  const auto jump = Jump(nullptr);
  Chain(start, jump, asking);
  Link(start, asking);
  // Only the name of the given port matters: it belongs to start, yet the answer lists what is
  // connected to asking, in the order of connecting.
  EXPECT_THAT(std::any_cast<ChatterloomNode::NodeList>(asking->GetValue(start->FindPort("previousNodes"))),
              ElementsAre(jump, start));
  EXPECT_THAT(std::any_cast<JumpNode::NodeList>(jump->GetValue(jump->FindPort("previousNodes"))), ElementsAre(start));
  EXPECT_FALSE(jump->GetValue(asking->FindPort("nextNode0")).has_value());
  EXPECT_THROW(start->GetValue(asking->FindPort("nextNode0")), platform::NullReferenceError);
  EXPECT_THROW(start->GetValue(nullptr), platform::NullReferenceError);
}

TEST_F(NodesTest, ANodeWithoutASpeakerTakesThatOfTheNodeItIsConnectedFrom) {
  const auto speaker = [](const auto& node) { return node->characterDialogue.associatedCharacter.lock(); };
  const auto silent = Line(""), own = Line(""), orphaned = Line(""), behind_jump = Line(""), before = Line("");
  start->characterDialogue.associatedCharacter = Speaker("Ann");
  own->characterDialogue.associatedCharacter = Speaker("Bo");
  orphaned->characterDialogue.associatedCharacter = Speaker("Gone");
  // Speakers are set before linking because the hook acts at the moment of connecting. A destroyed
  // speaker counts as none, so orphaned will take Ann.
  Speaker("Gone")->Destroy();

  for (const auto& next : {silent, own, orphaned}) Link(start, next);
  Chain(start, Jump(nullptr), behind_jump);
  // own makes the request here, so its speaker goes to before, although before comes earlier in
  // the dialogue.
  own->RequirePort("previousNodes").Connect(before->RequirePort("nextNode"));
  EXPECT_EQ(speaker(silent), Speaker("Ann"));
  EXPECT_EQ(speaker(own), Speaker("Bo"));
  EXPECT_EQ(speaker(orphaned), Speaker("Ann"));
  EXPECT_EQ(speaker(behind_jump), nullptr);
  EXPECT_EQ(speaker(before), Speaker("Bo")) << "the request's direction counts, not the flow's";
}

}  // namespace
}  // namespace dialogue_test
