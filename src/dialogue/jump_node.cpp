#include "dialogue/jump_node.h"

#include "platform/storage/type_registry.h"

TOVRA_REGISTER_TYPE(Chatterloom::JumpNode, "Chatterloom.JumpNode");

namespace Chatterloom {

using platform::Ref;
using platform::graph::Port;

std::shared_ptr<ChatterloomNode> JumpNode::GetNextNode() {
  return FirstNode<ChatterloomNode>(GetValue(FindPort(kNextNodePort)));
}

std::any JumpNode::GetValue(Port* port) {
  NodeList nodes;
  for (const auto& node : NodesAtPort(*this, port, OutputNames::NextNodeOnly)) nodes.push_back(AsDialogueNode(node));
  if (nodes.empty()) return {};
  return nodes;
}

void JumpNode::Describe(platform::TypeBuilder<JumpNode>& type) {
  type.Base<Node>()
      .Property(
          "jumpNode",
          // A target that was removed from the graph is no target, and must not keep it from being stored.
          [](const JumpNode& jump) { return IsPresent(jump.jumpNode) ? jump.jumpNode : nullptr; },
          [](JumpNode& jump, Ref<ChatterloomNode> target) { jump.jumpNode = std::move(target); })
      .Field("characterOverride", &JumpNode::characterOverride);
}

}  // namespace Chatterloom
