// An input or an output of a node, with its ordered connections to ports of the same graph.
//
//   question->RequirePort("reply0").Connect(answer->RequirePort("in"));
//
// A port belongs to its node: a pointer to it is valid until the port is removed or the node is
// released. Connections own nothing, so neither circles nor long chains matter to a release.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graph/port_settings.h"

namespace platform::graph {

class Node;

class Port : public std::enable_shared_from_this<Port> {
 public:
  enum class Kind { Static, Dynamic };

  // Nodes make their ports; see Node::AddDynamicPort.
  Port(Node& node, PortSettings settings, Kind kind) : node_(node), settings_(std::move(settings)), kind_(kind) {}
  Port(const Port&) = delete;
  Port& operator=(const Port&) = delete;

  Node& node() const noexcept { return node_; }
  const PortSettings& settings() const noexcept { return settings_; }
  const std::string& name() const noexcept { return settings_.name; }
  Direction direction() const noexcept { return settings_.direction; }
  bool is_dynamic() const noexcept { return kind_ == Kind::Dynamic; }

  // Adds the connection at the end of both ports' lists, then runs OnCreateConnection on this
  // port's node and on the other's. Does nothing when the two are connected already. Raises
  // ArgumentError, with nothing changed, when the ports' rules forbid it.
  void Connect(Port& to);
  // Each runs OnConnectionRemoved on this port's node and then on the other's, per connection.
  void Disconnect(Port& other);
  void DisconnectAll();

  bool IsConnectedTo(const Port& other) const;
  // Both in connection order. Connections whose node or port no longer exists are dropped for good.
  std::vector<Port*> ConnectedPorts();
  std::vector<std::shared_ptr<Node>> ConnectedNodes();

 private:
  friend class Node;
  friend class StoredConnections;

  // This port's half of a connection.
  struct Link {
    std::weak_ptr<Port> peer;
    // Grows with every connection made, so that one stored list can keep the order of every port.
    std::uint64_t serial;

    // Null when the port is gone or its node has been destroyed.
    Port* LivePeer() const;
  };
  class Hold;

  // The reason why the two ports may not be connected, if there is one.
  std::optional<std::string> FindObjection(const Port& other) const;
  bool is_full() const noexcept { return settings_.connection_rule == ConnectionRule::AtMostOne && !links_.empty(); }
  // These change the lists only and run no hook.
  void LinkWith(Port& other);
  void DropLinkTo(const Port& other);
  void DropDeadLinks();

  void ReportRemoved(Port& other);

  Node& node_;
  PortSettings settings_;
  Kind kind_;
  std::vector<Link> links_;
};

}  // namespace platform::graph
