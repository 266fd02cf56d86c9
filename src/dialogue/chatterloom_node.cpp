/*
 * Keeps the list of responses and the dynamic output ports in step, and finds the next node
 * through them. A port is tied to its response only by the index in its name, so each change to
 * the list must add, remove or rename ports as well. GetNextNode selects a port by name and reads
 * it through GetValue, and a new connection may hand the speaker on to the node it reaches.
 */
#include "dialogue/chatterloom_node.h"

#include "platform/core/text.h"
#include "platform/storage/type_registry.h"

TOVRA_REGISTER_TYPE(Chatterloom::ChatterloomNode, "Chatterloom.ChatterloomNode");

namespace Chatterloom {

using platform::graph::Node;
using platform::graph::Port;

namespace {

// Null when the port's node is of another kind.
ChatterloomNode* DialogueNodeOf(const Port* port) {
  if (!port) throw platform::NullReferenceError("A connection is reported that lacks one of its ports.");
  return dynamic_cast<ChatterloomNode*>(&port->node());
}

}  // namespace

void ChatterloomNode::AddPlayerResponse() {
  playerResponses.push_back({.text = ""});
  // The response is already in the list: as the third one it has index 2 and gets the port
  // "nextNode2".
  CreateDynamicPort(response_count() - 1);
}

void ChatterloomNode::RemovePlayerResponse(int _index) {
  RemoveDynamicPort(GetDynamicNodeName(_index));
  if (_index < 0 || _index >= response_count())
    throw platform::ArgumentOutOfRangeError(
        platform::Format("The {0} has no response {1}: it has {2}.", *this, _index, response_count()));
  // Upwards, so that each new name has just been freed. Removing 1 of 0 to 3 turns "nextNode2"
  // into "nextNode1" and then "nextNode3" into "nextNode2". The list is shortened last because the
  // loop counts on its old size.
  for (int later = _index + 1; later < response_count(); ++later)
    if (const std::string name = GetDynamicNodeName(later); FindPort(name))
      RenameDynamicPort(name, GetDynamicNodeName(later - 1));
  playerResponses.erase(playerResponses.begin() + _index);
}

void ChatterloomNode::ClearPlayerResponses() {
  // Before the list is cleared, since its size tells which ports to remove.
  for (int i = 0; i < response_count(); ++i) RemoveDynamicPort(GetDynamicNodeName(i));
  playerResponses.clear();
}

std::shared_ptr<Node> ChatterloomNode::GetNextNode(std::uint16_t _dialogueChoice) {
  // Without hasPlayerResponses the choice is ignored. With it, the plain "nextNode" port is no
  // fallback for a choice that has no port.
  Port* port = hasPlayerResponses ? FindPort(GetDynamicNodeName(_dialogueChoice)) : FindPort(kNextNodePort);
  if (!port) return nullptr;
  // The kind must be Node, as std::any_cast matches only the exact list type that GetValue stores.
  return FirstNode<Node>(GetValue(port));
}

std::any ChatterloomNode::GetValue(Port* port) {
  NodeList nodes = NodesAtPort(*this, port, OutputNames::BeginningWithNextNode);
  if (nodes.empty()) return {};
  return nodes;
}

void ChatterloomNode::OnCreateConnection(Port* from, Port* to) {
  Node::OnCreateConnection(from, to);
  ChatterloomNode* target = DialogueNodeOf(to);
  if (!target) return;
  const ChatterloomNode* source = DialogueNodeOf(from);
  if (!source) return;
  auto& speaker = target->characterDialogue.associatedCharacter;
  // Copied once, on connecting: a later change of the source's speaker does not reach the target.
  if (!IsPresent(speaker)) speaker = source->characterDialogue.associatedCharacter;
}

void ChatterloomNode::Describe(platform::TypeBuilder<ChatterloomNode>& type) {
  type.Base<Node>()
      .Field("customNodeInfo", &ChatterloomNode::customNodeInfo)
      .Field("characterDialogue", &ChatterloomNode::characterDialogue)
      .Field("hasPlayerResponses", &ChatterloomNode::hasPlayerResponses)
      .Field("playerResponses", &ChatterloomNode::playerResponses)
      .Field("showCharacterDialogue", &ChatterloomNode::showCharacterDialogue);
}

void ChatterloomNode::Init() {
  Node::Init();
  AddImpliedPorts();
}

void ChatterloomNode::AddImpliedPorts() {
  // Only missing ports are created, so repeated calls add no duplicates.
  for (int i = 0; i < response_count(); ++i)
    if (!FindPort(GetDynamicNodeName(i))) CreateDynamicPort(i);
}

std::string ChatterloomNode::GetDynamicNodeName(int _index) {
  return std::string(dynamicNodePrefix).append(std::to_string(_index));
}

void ChatterloomNode::CreateDynamicPort(int _nodeNumber) {
  AddDynamicPort({.name = GetDynamicNodeName(_nodeNumber),
                  .direction = platform::graph::Direction::Output,
                  .value_type = &platform::TypeRegistry::Global().Get<ChatterloomNode>(),
                  .connection_rule = platform::graph::ConnectionRule::AtMostOne,
                  .type_rule = platform::graph::TypeRule::InputAccepts});
}

std::shared_ptr<ChatterloomNode> AsDialogueNode(const std::shared_ptr<Node>& node) {
  auto dialogue_node = std::dynamic_pointer_cast<ChatterloomNode>(node);
  // Null passes through as null; only a node of another kind is an error.
  if (node && !dialogue_node)
    throw platform::InvalidCastError(platform::Format("The {0} stands where a dialogue node is needed.", *node));
  return dialogue_node;
}

}  // namespace Chatterloom
