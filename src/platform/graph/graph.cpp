/*
 * Keeps a graph's node list in step with its sub-objects while nodes are added, removed, copied
 * and loaded. An added node becomes a sub-object, then joins the list, and is enabled last.
 * Loading fills stored_order_ and stored_connections_, which OnFieldsRead then uses up; Copy makes
 * empty twins and sends them through those same steps.
 */
#include "platform/graph/graph.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/storage/field_copier.h"

TOVRA_REGISTER_TYPE(platform::graph::Graph, "Graph");

namespace platform::graph {

namespace {

template <class T>
std::shared_ptr<T> Create(const TypeInfo& type, const char* noun) {
  // A type with no create function, or one whose object is not a T, ends as null and raises below.
  auto object = type.create ? std::dynamic_pointer_cast<T>(type.create()) : nullptr;
  if (!object) throw ArgumentError(Format("'{0}' is no kind of {1} that can be created.", type.name, noun));
  return object;
}

// A new object of the same type and name.
template <class T>
std::shared_ptr<T> CreateLike(const T& original, const char* noun) {
  // typeid gives the run-time type, so a node passed as Node& is copied as its real kind.
  auto object = Create<T>(TypeRegistry::Global().Get(typeid(original)), noun);
  object->set_name(original.name());
  return object;
}

}  // namespace

std::shared_ptr<Node> Graph::AddNode(const TypeInfo& type) {
  auto node = Create<Node>(type, "node");
  AppendAndEnable(node);
  return node;
}

std::shared_ptr<Node> Graph::AddCopyOf(const Node& original) {
  auto node = CreateLike(original, "node");
  FieldCopier copier("The copy of the " + original.ToString());
  copier.CopyFields(original, *node);
  // Builds the static and implied ports from the copied fields before the node is enabled, so Init
  // finds both.
  node->OnFieldsRead(copier.file());
  AppendAndEnable(node);
  return node;
}

void Graph::RemoveNode(Node& node) {
  const auto removed = Shared(node);
  if (std::find(nodes_.begin(), nodes_.end(), removed) == nodes_.end())
    throw ArgumentError(Format("The {0} is not a node of the graph '{1}'.", node, name()));
  // Runs while the node is still listed and not yet destroyed, so the removal hooks on both ends
  // see a live node. `removed` keeps it allocated to the end.
  node.DisconnectAllPorts();
  std::erase(nodes_, removed);
  node.Destroy();
  RemoveDestroyedSubObjects();
}

void Graph::Clear() {
  // The list is emptied before the loop, so code that runs on destruction can't disturb the
  // iteration. Unlike RemoveNode, this doesn't disconnect the ports first.
  for (const auto& node : std::exchange(nodes_, {})) node->Destroy();
  RemoveDestroyedSubObjects();
}

std::shared_ptr<Graph> Graph::Copy() const {
  auto copy = CreateLike(*this, "graph");
  FieldCopier copier("The copy of the graph '" + name() + "'");
  copier.Redirect(*this, copy);
  const std::vector<Ref<Node>> originals = LiveNodes();
  std::vector<std::shared_ptr<Node>> copies;
  // Every twin is made and registered before any field is copied, since a field of the first node
  // may refer to the last.
  for (const Ref<Node>& original : originals) {
    copies.push_back(CreateLike(*original, "node"));
    // Only a sub-object for now: RestoreNodes appends it to the list later, and appending here as
    // well would list it twice.
    copy->AddSubObject(copies.back());
    copier.Redirect(*original, copies.back());
  }

  // From here on, the steps of a load.
  for (std::size_t i = 0; i < copies.size(); ++i) copier.CopyFields(*originals[i], *copies[i]);
  copier.CopyFields(*this, *copy);
  // Nodes go before the graph, whose own OnFieldsRead restores connections and needs the ports to
  // exist.
  for (const auto& node : copies) node->OnFieldsRead(copier.file());
  copy->OnFieldsRead(copier.file());
  for (const auto& node : copies) RunHook([&] { node->OnEnable(); });
  RunHook([&] { copy->OnEnable(); });
  return copy;
}

void Graph::Describe(TypeBuilder<Graph>& type) {
  type.Abstract()
      .Property("nodes", &Graph::LiveNodes,
                [](Graph& graph, std::vector<Ref<Node>> order) { graph.stored_order_ = std::move(order); })
      .Custom(
          "connections", [](const ValueReader& in, Graph& graph) { graph.stored_connections_.Read(in); },
          &StoredConnections::Write);
}

void Graph::OnFieldsRead(const StoredFile& file) {
  // Comes first because it sets each node's graph_, which Contains checks when the order is
  // restored. Connections come last.
  RestoreNodes(file);
  if (const auto order = std::exchange(stored_order_, std::nullopt)) RestoreNodeOrder(*order, file);
  std::exchange(stored_connections_, {}).Restore(*this, file);
}

void Graph::OnDestroyed() {
  nodes_.clear();
  Asset::OnDestroyed();
}

void Graph::Append(std::shared_ptr<Node> node) {
  // Contains and the rule that connected ports share a graph both depend on this reference.
  node->graph_ = Shared(*this);
  nodes_.push_back(std::move(node));
}

void Graph::AppendAndEnable(const std::shared_ptr<Node>& node) {
  AddSubObject(node);
  Append(node);
  RunHook([&] { node->OnEnable(); });
}

// Serves both as the stored "nodes" value and as the list that Copy works from, so destroyed nodes
// reach neither.
std::vector<Ref<Node>> Graph::LiveNodes() const {
  std::vector<Ref<Node>> live;
  for (const auto& node : nodes_)
    if (!node->destroyed()) live.emplace_back(node);
  return live;
}

void Graph::RestoreNodes(const StoredFile& file) {
  for (const auto& object : sub_objects()) {
    auto node = std::dynamic_pointer_cast<Node>(object);
    if (!node) file.Fail(*object, "'" + TypeRegistry::Global().NameOf(*object) + "' is no node type");
    Append(std::move(node));
  }
}

// For nodes A, B, C the order C, A, B is accepted; C, A fails on B, and C, A, C fails on the
// second C.
void Graph::RestoreNodeOrder(const std::vector<Ref<Node>>& order, const StoredFile& file) {
  std::unordered_set<const Node*> listed;
  for (const Ref<Node>& node : order) {
    // Each entry accepted so far added one element to `listed`, so its size is the index of the
    // current entry.
    if (node.empty() || !Contains(*node))
      file.Fail(*this, Format("nodes[{0}] is not a node of this graph", listed.size()));
    if (!listed.insert(&*node).second) file.Fail(*node, "it is listed twice in 'nodes'");
  }
  for (const auto& node : nodes_)
    if (!listed.contains(node.get())) file.Fail(*node, "it is not listed in 'nodes'");
  // Overwrites the list in place, which needs `order` to hold each node exactly once, the rule
  // checked above.
  std::transform(order.begin(), order.end(), nodes_.begin(), [](const Ref<Node>& node) { return node.lock(); });
}

}  // namespace platform::graph
