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
  static const PortSettings ports[] = {{std::string(kPreviousNodesPort), Direction::Input, &value_type},
                                       {std::string(kNextNodePort), Direction::Output, &value_type}};
  return ports;
}

std::vector<Port*> ConnectedFlowPorts(const Node& node, const Port* port, OutputNames outputs) {
  if (!port) throw platform::NullReferenceError(platform::Format("The {0} is asked for the value of no port.", node));
  const std::string& name = port->name();
  if (outputs == OutputNames::NextNodeOnly ? name == kNextNodePort : name.starts_with(kNextNodePort))
    return node.RequirePort(name, Direction::Output).ConnectedPorts();
  if (name == kPreviousNodesPort) return node.RequirePort(name, Direction::Input).ConnectedPorts();
  return {};
}

}  // namespace Chatterloom
