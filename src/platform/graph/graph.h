// The base of graph assets: an ordered list of nodes, which are the asset's sub-objects, and the
// connections between their ports. Main thread only.
//
//   auto quiz = std::make_shared<Quiz>();
//   auto first = quiz->AddNode<Question>();
//   auto second = quiz->AddNode<Question>();
//   first->RequirePort("out").Connect(second->RequirePort("in"));
//
// Stored as "nodes" (their ids; the order of the file's objects when left out) and "connections"
// (stored_connections.h).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/graph/node.h"
#include "platform/graph/stored_connections.h"
#include "platform/storage/type_registry.h"

namespace platform::graph {

class Graph : public Asset {
 public:
  // A node that was destroyed directly stays listed until it is removed, and is not stored.
  const std::vector<std::shared_ptr<Node>>& nodes() const noexcept { return nodes_; }
  bool Contains(const Node& node) const noexcept { return !node.destroyed() && node.graph().lock().get() == this; }

  // Creates a node, appends it and enables it. Raises ArgumentError for a type that is no node's.
  virtual std::shared_ptr<Node> AddNode(const TypeInfo& type);
  template <class T>
  std::shared_ptr<T> AddNode() {
    return std::static_pointer_cast<T>(AddNode(TypeRegistry::Global().Get<T>()));
  }
  // Appends a node with the name, stored fields and ports of `original`, without its connections.
  virtual std::shared_ptr<Node> AddCopyOf(const Node& original);
  // Disconnects the node and destroys it. Raises ArgumentError when it is not in the list.
  virtual void RemoveNode(Node& node);
  // Destroys every node.
  virtual void Clear();
  // A graph as loading this one's file would give it: it has nodes of its own, to which its
  // references lead, and nothing that is not stored. The caller owns it.
  virtual std::shared_ptr<Graph> Copy() const;

  static void Describe(TypeBuilder<Graph>& type);

 protected:
  // An override calls these too.
  void OnFieldsRead(const StoredFile& file) override;
  void OnDestroyed() override;

 private:
  void Append(std::shared_ptr<Node> node);
  void AppendAndEnable(const std::shared_ptr<Node>& node);
  std::vector<Ref<Node>> LiveNodes() const;
  void RestoreNodes(const StoredFile& file);
  void RestoreNodeOrder(const std::vector<Ref<Node>>& order, const StoredFile& file);

  std::vector<std::shared_ptr<Node>> nodes_;
  // What the file says, from the reading of the fields until OnFieldsRead.
  std::optional<std::vector<Ref<Node>>> stored_order_;
  StoredConnections stored_connections_;
};

}  // namespace platform::graph
