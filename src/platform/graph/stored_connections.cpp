#include "platform/graph/stored_connections.h"

#include <map>
#include <utility>

#include "platform/core/text.h"
#include "platform/graph/graph.h"

namespace platform::graph {

namespace {

[[noreturn]] void FailEntry(const StoredFile& file, const Node& node, std::size_t index, const std::string& reason) {
  file.Fail(node, Format("connections[{0}]: {1}", index, reason));
}

}  // namespace

void StoredConnections::Write(const ValueWriter& out, const Graph& graph) {
  std::map<std::uint64_t, std::pair<const Port*, const Port*>> by_serial;
  for (const auto& node : graph.nodes())
    for (const auto& [name, port] : node->ports_) {
      if (node->destroyed() || port->direction() != Direction::Output) continue;
      for (const Port::Link& link : port->links_)
        if (const Port* input = link.LivePeer()) by_serial[link.serial] = {port.get(), input};
    }
  out.SetArray();
  for (const auto& [serial, ends] : by_serial) {
    const ValueWriter entry = out.Append();
    WriteEnd(entry, "from", *ends.first);
    WriteEnd(entry, "to", *ends.second);
  }
}

void StoredConnections::Read(const ValueReader& in) {
  for (std::size_t i = 0, count = in.ArraySize(); i < count; ++i) {
    const ValueReader entry = in.Element(i);
    entry.AllowKeys({"from", "output", "to", "input"});
    entries_.push_back({ReadEnd(entry, "from", Direction::Output), ReadEnd(entry, "to", Direction::Input)});
  }
}

void StoredConnections::Restore(const Graph& graph, const StoredFile& file) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Port& output = Resolve(i, Direction::Output, graph, file);
    Port& input = Resolve(i, Direction::Input, graph, file);
    if (const auto objection = output.FindObjection(input)) FailEntry(file, output.node(), i, *objection);
    if (output.IsConnectedTo(input)) FailEntry(file, output.node(), i, "the connection is listed twice");
    for (const Port* port : {&output, &input})
      if (port->is_full())
        FailEntry(file, port->node(), i, "the port '" + port->name() + "' takes only one connection");
    output.LinkWith(input);
  }
}

Port* StoredConnections::DefaultPort(const Node& node, Direction direction) {
  for (const PortSettings& settings : node.StaticPorts())
    if (settings.direction == direction) return node.FindPort(settings.name);
  return nullptr;
}

void StoredConnections::WriteEnd(const ValueWriter& entry, std::string_view node_key, const Port& port) {
  entry.Member(node_key).SetReference(&port.node());
  if (&port != DefaultPort(port.node(), port.direction()))
    entry.Member(EnumName(port.direction())).SetText(port.name());
}

StoredConnections::End StoredConnections::ReadEnd(const ValueReader& entry, std::string_view node_key,
                                                  Direction direction) {
  End end;
  const ValueReader node = entry.Member(node_key);
  ReadValue(node, end.node);
  if (end.node.empty()) node.Fail("expected a node's id");
  ReadMemberIfGiven(entry, EnumName(direction), end.port);
  return end;
}

Port& StoredConnections::Resolve(std::size_t index, Direction direction, const Graph& graph,
                                 const StoredFile& file) const {
  const End& end = direction == Direction::Output ? entries_[index].from : entries_[index].to;
  const Node& node = *end.node;
  if (!graph.Contains(node)) FailEntry(file, node, index, Format("the {0} is not a node of this graph", node));
  Port* port = end.port ? node.FindPort(*end.port) : DefaultPort(node, direction);
  if (port && port->direction() == direction) return *port;
  FailEntry(file, node, index,
            end.port ? Format("the node has no {0} '{1}'", direction, *end.port)
                     : Format("the node has no static {0}, so the port must be named", direction));
}

}  // namespace platform::graph
