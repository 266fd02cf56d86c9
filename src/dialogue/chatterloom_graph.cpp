/*
 * Walks a dialogue from node to node. Each step asks the current node for its successor: a
 * dialogue node is taken as it is, while a jump is pushed on a stack and its target shown instead.
 * When nothing follows, the latest jump is popped and the dialogue goes on at that jump's own
 * continuation. Jumps with a speaker override also push and pop it on a second stack, so the two
 * may differ in height.
 */
#include "dialogue/chatterloom_graph.h"

#include <algorithm>

#include "platform/assets/asset_menu.h"
#include "platform/core/text.h"

TOVRA_REGISTER_TYPE(Chatterloom::ChatterloomGraph, "Chatterloom.ChatterloomGraph");
TOVRA_REGISTER_ASSET_MENU("Chatterloom/DialogueGraph", "ChatterloomGraph", 0, "Chatterloom.ChatterloomGraph");

namespace Chatterloom {

using platform::NullReferenceError;
using platform::Ref;
using platform::graph::Node;

namespace {

// A capacity, not a limit: deeper nesting makes the stacks grow.
constexpr std::size_t kUsualDetourDepth = 2;

// Takes a share in the context, which may replace itself on its graph while it runs.
void Rewrite(dialogue_line& line, const std::shared_ptr<LocalGraphContext> context) {
  line.text = context->Evaluate(line.text);
  if (!line.playerResponces) return;
  for (auto& response : *line.playerResponces) response = context->Evaluate(response);
}

}  // namespace

ChatterloomGraph::ChatterloomGraph() {
  jumpStack.reserve(kUsualDetourDepth);
  overrideCharacters.reserve(kUsualDetourDepth);
}

std::shared_ptr<Node> ChatterloomGraph::AddNode(const platform::TypeInfo& type) {
  auto node = Graph::AddNode(type);
  // The base has added the node by now, so a count of 1 means that the graph was empty before.
  if (nodes().size() == 1) root = AsDialogueNode(node);
  return node;
}

void ChatterloomGraph::SetRootNode(std::shared_ptr<ChatterloomNode> _node) {
  root = std::move(_node);
  if (!root) throw NullReferenceError("The dialogue graph '" + name() + "' is given no node as its root.");
  root->RequirePort(kPreviousNodesPort).DisconnectAll();
}

dialogue_line ChatterloomGraph::GetCurrentDialogueLine() const {
  RequireCurrentNode();
  return CreateDialogueLine(currNode, overrideCharacters.empty() ? nullptr : overrideCharacters.back(),
                            localGraphContext);
}

dialogue_line ChatterloomGraph::CreateDialogueLine(const std::shared_ptr<ChatterloomNode>& _node,
                                                   const Ref<Character>& _overrideCharacter,
                                                   const std::shared_ptr<LocalGraphContext>& _glc) {
  if (!_node) throw NullReferenceError("A dialogue line cannot be built without a node.");
  const node_dialogue_option& own = _node->characterDialogue;
  // An override that is no longer present gives way to the node's own speaker, not to the override
  // below it on the stack.
  dialogue_line line{IsPresent(_overrideCharacter) ? _overrideCharacter : own.associatedCharacter, own.text, nullptr};
  if (!_node->playerResponses.empty()) {
    // A fresh array of copies, so that rewriting the line leaves the responses stored in the node
    // unchanged.
    line.playerResponces = std::make_shared<dialogue_line::Responses>();
    line.playerResponces->reserve(_node->playerResponses.size());
    for (const node_dialogue_option& response : _node->playerResponses) line.playerResponces->push_back(response.text);
  }
  if (_glc) Rewrite(line, _glc);
  return line;
}

bool ChatterloomGraph::GoToNextNode(std::uint16_t _dialogueOption) {
  RequireCurrentNode();
  // Say A leads to a jump with target B and continuation C: the step from A pushes the jump and
  // shows B, and the step from B, which has no successor, pops it and shows C. If B is gone, the
  // jump just pushed is popped at once and A is followed by C.
  auto next = Enter(currNode->GetNextNode(_dialogueOption));
  if (!IsPresent(next)) return ReturnFromDetour();
  currNode = std::move(next);
  return true;
}

void ChatterloomGraph::Describe(platform::TypeBuilder<ChatterloomGraph>& type) {
  type.Base<Graph>()
      .Field("customGraphInfo", &ChatterloomGraph::customGraphInfo)
      .Property("root", &ChatterloomGraph::StoredRoot, &ChatterloomGraph::RestoreRoot);
}

void ChatterloomGraph::RequireCurrentNode() const {
  if (currNode) return;
  throw NullReferenceError("The dialogue graph '" + name() +
                           "' has no current node: " + (root ? "it has not been started." : "it has no root."));
}

std::shared_ptr<ChatterloomNode> ChatterloomGraph::Enter(const std::shared_ptr<Node>& node) {
  // The usual kind first: a cast that fails costs several times one that succeeds.
  if (auto dialogue_node = std::dynamic_pointer_cast<ChatterloomNode>(node)) return dialogue_node;
  if (const auto jump = std::dynamic_pointer_cast<JumpNode>(node)) return EnterDetour(jump);
  // Reached by null, which stays null and means that nothing follows, and by nodes of a foreign
  // kind, which raise InvalidCastError.
  return AsDialogueNode(node);
}

std::shared_ptr<ChatterloomNode> ChatterloomGraph::EnterDetour(const std::shared_ptr<JumpNode>& jump) {
  jumpStack.push_back(jump);
  if (IsPresent(jump->characterOverride)) overrideCharacters.push_back(jump->characterOverride);
  return jump->jumpNode.lock();
}

bool ChatterloomGraph::ReturnFromDetour() {
  // Overrides added through AddOverrideCharacter survive this ending, unlike the one below.
  if (jumpStack.empty()) return false;
  const std::shared_ptr<JumpNode> jump = std::move(jumpStack.back());
  jumpStack.pop_back();
  // The counterpart of the test in EnterDetour: a jump without an override must leave that of an
  // outer jump in place.
  if (IsPresent(jump->characterOverride)) {
    if (overrideCharacters.empty())
      throw platform::InvalidOperationError(platform::Format(
          "The stack of speaker overrides is empty: the {0} was given its override during its detour.", *jump));
    overrideCharacters.pop_back();
  }
  if (auto next = jump->GetNextNode(); IsPresent(next)) {
    currNode = std::move(next);
    return true;
  }
  // A jump without a continuation ends the whole dialogue, even while outer jumps wait.
  jumpStack.clear();
  overrideCharacters.clear();
  return false;
}

// A root that was removed from the graph must not keep it from being stored.
Ref<ChatterloomNode> ChatterloomGraph::StoredRoot() const { return IsPresent(root) ? root : nullptr; }

void ChatterloomGraph::RestoreRoot(const Ref<ChatterloomNode>& node) {
  auto stored = node.lock();
  // The nodes must be in the graph before its root is restored. Null is accepted and means no
  // root; a refused node leaves the root as it was.
  if (stored && std::find(sub_objects().begin(), sub_objects().end(), stored) == sub_objects().end())
    throw platform::ArgumentError("the root must be a node of this graph");
  root = std::move(stored);
}

}  // namespace Chatterloom
