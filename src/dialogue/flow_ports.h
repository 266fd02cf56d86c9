// The two static ports that both kinds of node have: where the dialogue arrives and where it leaves.
#pragma once

#include <any>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/graph/node.h"

namespace Chatterloom {

inline constexpr std::string_view kPreviousNodesPort = "previousNodes";
inline constexpr std::string_view kNextNodePort = "nextNode";

std::span<const platform::graph::PortSettings> FlowPorts();

// How a node tells the name of one of its outputs.
enum class OutputNames { NextNodeOnly, BeginningWithNextNode };

// The nodes connected to the node's own port of the same name as `port`; none for a name that is
// no flow port's. Raises NullReferenceError for a null port and for one that the node lacks.
std::vector<std::shared_ptr<platform::graph::Node>> NodesAtPort(const platform::graph::Node& node,
                                                                platform::graph::Port* port, OutputNames outputs);

// The first node of a port's value; null when the value is no list of such nodes, or an empty one.
template <class Kind>
std::shared_ptr<Kind> FirstNode(std::any value) {
  auto* nodes = std::any_cast<std::vector<std::shared_ptr<Kind>>>(&value);
  return nodes && !nodes->empty() ? std::move(nodes->front()) : nullptr;
}

}  // namespace Chatterloom
