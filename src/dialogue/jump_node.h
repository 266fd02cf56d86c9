// A detour: sends the dialogue to `jumpNode` and, when the branch that starts there runs out, lets
// it go on through this node's own port "nextNode".
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "dialogue/chatterloom_node.h"

namespace Chatterloom {

class JumpNode : public platform::graph::Node {
 public:
  // What GetValue holds.
  using NodeList = std::vector<std::shared_ptr<ChatterloomNode>>;

  // The target: a plain reference, not a connection.
  platform::Ref<ChatterloomNode> jumpNode;
  // Speaks every line of the detour, when present.
  platform::Ref<Character> characterOverride;

  // Where the dialogue goes on after the detour; null when "nextNode" has no connection.
  std::shared_ptr<ChatterloomNode> GetNextNode();

  // The nodes connected to the port, as a NodeList; no value when there are none. Raises
  // InvalidCastError when any of them is no dialogue node.
  std::any GetValue(platform::graph::Port* port) override;

  static void Describe(platform::TypeBuilder<JumpNode>& type);

 protected:
  std::span<const platform::graph::PortSettings> StaticPorts() const override { return FlowPorts(); }
};

}  // namespace Chatterloom
