// The base of a graph's nodes: a sub-object of the graph asset, with ports that are found by name.
//
// A kind of node declares its static ports in StaticPorts; they are built whenever a node is
// enabled (created, copied or loaded) and never stored. Dynamic ports are added and removed by
// name and stored with the node. A kind registers like any stored type:
//
//   TOVRA_REGISTER_TYPE(Question, "Quiz.Question");
//   void Question::Describe(platform::TypeBuilder<Question>& type) {
//     type.Base<platform::graph::Node>().Field("text", &Question::text);
//   }
#pragma once

#include <any>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/core/ref.h"
#include "platform/graph/port.h"

namespace platform::graph {

class Graph;

class Node : public Asset {
 public:
  // Empty for a node that no graph has made or loaded.
  const Ref<Graph>& graph() const noexcept { return graph_; }

  // Null when there is none.
  Port* FindPort(std::string_view name) const;
  // Both raise NullReferenceError, naming the node and the port, when there is none.
  Port& RequirePort(std::string_view name) const;
  Port& RequirePort(std::string_view name, Direction direction) const;

  // When the name is taken, logs a warning and returns the existing port as it is.
  Port& AddDynamicPort(PortSettings settings);
  // Disconnects the port, then deletes it. Raises ArgumentError for a missing or a static port.
  void RemoveDynamicPort(const std::string& name);
  // The port keeps its connections and no hook runs. Also raises when the new name is taken.
  void RenameDynamicPort(const std::string& name, const std::string& new_name);

  // The type's name, and the node's own if it has one.
  std::string ToString() const override;

  static void Describe(TypeBuilder<Node>& type);

 protected:
  // Runs each time the node is enabled, after its static ports have been built; a loaded node has
  // its connections by then. An error is logged as an unhandled exception.
  virtual void Init() {}

 public:
  // The value that the node offers at one of its ports; none by default.
  virtual std::any GetValue(Port* /*port*/) { return {}; }
  // `from` is the port on which Connect was called. Loading and copying do not run this hook.
  virtual void OnCreateConnection(Port* /*from*/, Port* /*to*/) {}
  // `port` is this node's end of the connection.
  virtual void OnConnectionRemoved(Port& /*port*/) {}

 protected:
  virtual std::span<const PortSettings> StaticPorts() const { return {}; }
  // Adds the dynamic ports that follow from the node's fields, so that a file can connect them
  // without listing them. Runs while the load may still fail, and so touches nothing else.
  virtual void AddImpliedPorts() {}

  // An override calls this too.
  void OnFieldsRead(const StoredFile& file) override;

 private:
  friend class Graph;
  friend class StoredConnections;

  void OnEnable() final;
  void BuildStaticPorts();
  Port& InsertPort(PortSettings settings, Port::Kind kind);
  std::shared_ptr<Port> RequireDynamicPort(const std::string& name) const;
  void DisconnectAllPorts();
  std::vector<PortSettings> DynamicPortSettings() const;
  void RestoreDynamicPorts(std::vector<PortSettings> stored);

  Ref<Graph> graph_;
  std::map<std::string, std::shared_ptr<Port>, std::less<>> ports_;
};

}  // namespace platform::graph
