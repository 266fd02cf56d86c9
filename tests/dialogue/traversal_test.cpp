// The graph: its root, the lines it builds and its steps into and out of detours.
#include "dialogue_fixture.h"

namespace dialogue_test {

// Has the flow ports, so it can be linked like the others, but is neither a ChatterloomNode nor a
// JumpNode; a step onto it ends in InvalidCastError.
class Signpost : public Node {
 public:
  static void Describe(platform::TypeBuilder<Signpost>& type) { type.Base<Node>(); }
  std::span<const platform::graph::PortSettings> StaticPorts() const override { return FlowPorts(); }
};
TOVRA_REGISTER_TYPE(Signpost, "Test.Signpost");

namespace {

using platform::InvalidCastError;
using platform::NullReferenceError;
using TraversalTest = DialogueTest;

// The first line, then each step's result with the line that is current after it.
std::string Steps(Script& script, int count) {
  // Stepping goes on after a failed step, so the trace also shows which node and override the
  // failure left behind.
  script.graph->InitializeGraph();
  std::string trace = script.Current();
  for (int i = 0; i < count; ++i) {
    try {
      trace += script.graph->GoToNextNode() ? " > " : " | end, ";
    } catch (const InvalidCastError&) {
      trace += " | invalid cast, ";
    }
    trace += script.Current();
  }
  return trace;
}

TEST(TraversalCases, EachSituationOfAStep) {
  const struct {
    const char* situation;
    void (*build)(Script&);
    int steps;
    const char* trace;
  } cases[] = {
      {"a dialogue node, then nothing", [](Script& s) { s.Chain(s.start, s.Line("next")); }, 2,
       "start > next | end, next"},
      {"a detour and its continuation",
       [](Script& s) { s.Chain(s.start, s.Jump(s.Chain(s.Line("t1"), s.Line("t2")), "O"), s.Line("on")); }, 4,
       "start > O: t1 > O: t2 > on | end, on"},
      {"no target", [](Script& s) { s.Chain(s.start, s.Jump(nullptr, "O"), s.Line("on")); }, 2, "start > on | end, on"},
      {"a destroyed target",
       [](Script& s) {
         const auto target = s.Line("target");
         s.Chain(s.start, s.Jump(target), s.Line("on"));
         target->Destroy();
       },
       1, "start > on"},
      {"neither target nor continuation",
       [](Script& s) {
         // The failed jump takes X away as well, while the plain end in the next row leaves it.
         s.graph->AddOverrideCharacter(s.Speaker("X"));
         s.Chain(s.start, s.Jump(nullptr, "O"));
       },
       1, "X: start | end, start"},
      {"an end outside a detour keeps the overrides", [](Script& s) { s.graph->AddOverrideCharacter(s.Speaker("X")); },
       1, "X: start | end, X: start"},
      {"nested detours",
       [](Script& s) {
         // Each return removes one override: B at the end of t2, giving c2 to A, then A at the end
         // of c2, leaving c1 without a speaker.
         s.Chain(s.start, s.Jump(s.Chain(s.Line("t1"), s.Jump(s.Line("t2"), "B"), s.Line("c2")), "A"), s.Line("c1"));
       },
       5, "start > A: t1 > B: t2 > A: c2 > c1 | end, c1"},
      {"an inner jump without a continuation drops the outer one",
       [](Script& s) { s.Chain(s.start, s.Jump(s.Chain(s.Line("t1"), s.Jump(s.Line("t2"))), "A"), s.Line("c1")); }, 4,
       "start > A: t1 > A: t2 | end, t2 | end, t2"},
      {"a jump among a jump's continuations",
       [](Script& s) {
         const auto jump = s.Jump(s.Line("t"), "O");
         s.Chain(s.start, jump, s.Line("on"));
         // This jump is only the second continuation, after on, yet the return raises. The detour
         // is already popped by then, so the next step just ends at t.
         s.Link(jump, s.Jump(nullptr));
       },
       3, "start > O: t | invalid cast, t | end, t"},
      {"a third kind of node", [](Script& s) { s.Chain(s.start, s.graph->AddNode<Signpost>()); }, 1,
       "start | invalid cast, start"},
  };
  for (const auto& one : cases) {
    // Each row gets a new script, as overrides and pending jumps would carry over in a shared
    // graph.
    Script script;
    one.build(script);
    EXPECT_EQ(Steps(script, one.steps), one.trace) << one.situation;
  }
}

TEST_F(TraversalTest, NothingWorksWithoutACurrentNode) {
  EXPECT_THAT(ErrorText<NullReferenceError>([&] { graph->GoToNextNode(); }), HasSubstr("has not been started"));
  EXPECT_THROW(graph->GetCurrentDialogueLine(), NullReferenceError);
  EXPECT_THROW(ChatterloomGraph::CreateDialogueLine(nullptr, nullptr, nullptr), NullReferenceError);
}

TEST_F(TraversalTest, TheNodeAddedToAnEmptyGraphIsTheRoot) {
  Line("second");
  EXPECT_EQ(graph->GetRootNode(), start);
  graph->Clear();
  // The first node of an empty graph becomes its root, which a jump cannot be. The jump is in the
  // graph all the same when this raises, and must be removed before fresh can be first.
  EXPECT_THROW(Jump(nullptr), InvalidCastError);
  EXPECT_EQ(graph->GetRootNode(), start);
  graph->RemoveNode(*graph->nodes().at(0));
  const auto fresh = Line("fresh");
  EXPECT_EQ(graph->GetRootNode(), fresh);
}

TEST_F(TraversalTest, ANewRootLosesItsIncomingConnections) {
  const auto root = Chain(Line("root"), Line("next")), other = Line("other");
  Link(start, root);
  Link(other, root);
  graph->SetRootNode(root);
  EXPECT_EQ(start->GetNextNode(), nullptr);
  EXPECT_EQ(other->GetNextNode(), nullptr);
  EXPECT_THAT(Play(*graph), ElementsAre("root", "next"));

  EXPECT_THROW(graph->SetRootNode(std::make_shared<ChatterloomNode>()), NullReferenceError);
  EXPECT_THROW(graph->SetRootNode(nullptr), NullReferenceError);
  // A refused root does not bring the former one back: the graph is left with none.
  EXPECT_EQ(graph->GetRootNode(), nullptr);
}

TEST_F(TraversalTest, ARestartKeepsTheJumpsAndOverridesOfAnUnfinishedDialogue) {
  Chain(start, Jump(Line("t"), "O"), Line("on"));
  Steps(*this, 1);
  // The restart leaves one O and its pending jump in place. The second pass stacks another O, the
  // return to on removes one, and the end of on completes the older jump, reaching on once more
  // without an override.
  EXPECT_THAT(Play(*graph), ElementsAre("O: start", "O: t", "O: on", "on"));
}

TEST_F(TraversalTest, AReturnPopsWhicheverOverrideIsOnTop) {
  Chain(start, Jump(Line("t"), "O"), Line("on"));
  Steps(*this, 1);
  graph->AddOverrideCharacter(Speaker("X"));
  EXPECT_EQ(Current(), "X: t");
  graph->GoToNextNode();
  EXPECT_EQ(Current(), "O: on");
}

TEST_F(TraversalTest, ADestroyedOverrideStaysAndHidesThoseBelowIt) {
  Chain(start, Jump(Line("t"), "O"), Line("on"));
  graph->AddOverrideCharacter(Speaker("X"));
  EXPECT_EQ(Steps(*this, 1), "X: start > O: t");
  Speaker("O")->Destroy();
  // A destroyed override is not popped at the return, so O remains on top of X and the line has no
  // speaker at all.
  graph->GoToNextNode();
  EXPECT_EQ(Current(), "on");
}

TEST_F(TraversalTest, AnOverrideGivenDuringItsDetourRaisesAtTheReturn) {
  const auto jump = Jump(Line("t"));
  Chain(start, jump, Line("on"));
  Steps(*this, 1);
  // No override was stacked on entering, but the return goes by what the jump holds now and pops
  // from an empty stack.
  jump->characterOverride = Speaker("Late");
  EXPECT_THROW(graph->GoToNextNode(), platform::InvalidOperationError);
  EXPECT_FALSE(graph->GoToNextNode()) << "the jump has been popped";
}

TEST_F(TraversalTest, ADestroyedCurrentNodeStillGivesItsLine) {
  Chain(start, Line("second"), Line("third"));
  graph->InitializeGraph();
  start->Destroy();
  EXPECT_EQ(Current(), "start");
  EXPECT_TRUE(graph->GoToNextNode());
  // Destroying start left its connection usable, but removing a node cuts its connections, so the
  // step after this finds no successor. The graph itself keeps the removed node for its line.
  graph->RemoveNode(*graph->GetCurrentNode());
  EXPECT_EQ(Current(), "second");
  EXPECT_FALSE(graph->GoToNextNode());
}

TEST_F(TraversalTest, TheContextRewritesTheTextAndThenEachResponseOfEveryLineBuilt) {
  struct Numbering : LocalGraphContext {
    int calls = 0;
    std::optional<std::string> Evaluate(std::optional<std::string>& text) override {
      // Spoils its argument and answers from the old value. The second line starts again from q,
      // so the node's own text was not what was passed in.
      return std::exchange(text, "overwritten").value_or("none") + std::to_string(++calls);
    }
  };
  const auto asking = Line("q", {"a", "b"});
  // Building a line ignores this switch and lists the responses anyway; it matters for the choice
  // of port.
  asking->hasPlayerResponses = false;
  asking->playerResponses[1] = {std::nullopt, Speaker("Unread")};
  graph->SetRootNode(asking);
  graph->InitializeGraph();
  graph->localGraphContext = std::make_shared<Numbering>();
  EXPECT_EQ(Current(), "q1 [a2] [none3]");
  EXPECT_EQ(Current(), "q4 [a5] [none6]");
  EXPECT_EQ(ChatterloomGraph::CreateDialogueLine(start, nullptr, nullptr).playerResponces, nullptr);
}

}  // namespace
}  // namespace dialogue_test
