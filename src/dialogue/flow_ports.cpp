/*
 * Describes the static flow ports and lists the nodes connected at a port. The name of the given
 * port decides whether an input or an output is meant, and the connections are then read from the
 * port of that name on the given node, even if the given port belongs to another.
 */
#include "dialogue/flow_ports.h"

#include "dialogue/chatterloom_node.h"
#include "platform/core/text.h"
#include "platform/storage/type_registry.h"

namespace Chatterloom {

using platform::graph::Direction;
using platform::graph::Node;
using platform::graph::Port;
using platform::graph::PortSettings;

std::span<const PortSettings> FlowPorts() {
  static const platform::TypeInfo& value_type = platform::TypeRegistry::Global().Get<ChatterloomNode>();
  // Static, because the returned span only refers to the array.
  static const PortSettings ports[] = {{std::string(kPreviousNodesPort), Direction::Input, &value_type},
                                       {std::string(kNextNodePort), Direction::Output, &value_type}};
  return ports;
}

std::vector<std::shared_ptr<Node>> NodesAtPort(const Node& node, Port* port, OutputNames outputs) {
  if (!port) throw platform::NullReferenceError(platform::Format("The {0} is asked for the value of no port.", node));
  const std::string& name = port->name();
  // "nextNode3" counts as an output under BeginningWithNextNode, but yields an empty list under
  // NextNodeOnly.
  const bool is_output = outputs == OutputNames::NextNodeOnly ? name == kNextNodePort : name.starts_with(kNextNodePort);
  if (!is_output && name != kPreviousNodesPort) return {};
  const Direction direction = is_output ? Direction::Output : Direction::Input;
  // On every step of a dialogue it is the node's own port, which needs no second search.
  const bool is_own = &port->node() == &node && port->direction() == direction;
  return (is_own ? *port : node.RequirePort(name, direction)).ConnectedNodes();
}

}  // namespace Chatterloom
