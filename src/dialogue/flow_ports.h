// The two static ports that both kinds of node have: where the dialogue arrives and where it leaves.
#pragma once

#include <span>
#include <string_view>

#include "platform/graph/node.h"

namespace Chatterloom {

inline constexpr std::string_view kPreviousNodesPort = "previousNodes";
inline constexpr std::string_view kNextNodePort = "nextNode";

std::span<const platform::graph::PortSettings> FlowPorts();

// How a node tells the name of one of its outputs.
enum class OutputNames { NextNodeOnly, BeginningWithNextNode };

// The ports connected to the node's own port of that name, which may be another node's; none for a
// name that is no flow port's. Raises NullReferenceError for a null port and one the node lacks.
std::vector<platform::graph::Port*> ConnectedFlowPorts(const platform::graph::Node& node,
                                                       const platform::graph::Port* port, OutputNames outputs);

}  // namespace Chatterloom
