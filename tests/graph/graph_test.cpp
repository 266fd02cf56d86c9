// The node-graph framework, on kinds of its own: ports, connections, hooks, copies and files.
#include "platform/graph/graph.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/assets/sprite.h"
#include "platform/core/text.h"
#include "support/asset_texts.h"
#include "support/error_text.h"
#include "support/log_capture.h"

namespace graph_test {

using namespace platform;
using namespace platform::graph;
using Texts = std::vector<std::string>;

template <class T>
const TypeInfo* TypeOf() {
  return &TypeRegistry::Global().Get<T>();
}

// A node kind with one fixed input and one fixed output that writes down each hook it receives.
// Only friendly and icon are described to the type system; on_removed is not, so it is a plain
// run-time member.
class Step : public Node {
 public:
  // One list for all Steps in all graphs, loaded and copied ones included. The fixture has to
  // clear it, or a test would see the hooks of the one before.
  static inline Texts hooks;
  Ref<Step> friendly;
  Ref<Sprite> icon;
  // Called as the last act of OnConnectionRemoved, because it may let go of the node itself;
  // nothing after it may touch a member.
  std::function<void()> on_removed;

  Port& in() { return RequirePort("in"); }
  Port& out() { return RequirePort("out"); }

  static void Describe(TypeBuilder<Step>& type) {
    type.Base<Node>().Field("friendly", &Step::friendly).Field("icon", &Step::icon);
  }

 private:
  std::span<const PortSettings> StaticPorts() const override {
    // The table is static because the returned span does not own its elements. No connection rule
    // or type rule is given, so these two ports get the defaults, under which a port takes several
    // connections.
    static const PortSettings ports[] = {{"in", Direction::Input, TypeOf<Step>()},
                                         {"out", Direction::Output, TypeOf<Step>()}};
    return ports;
  }
  // The count of peers shows whether the connections were already in place when Init ran: a loaded
  // node with two of them writes "enabled with 2".
  void Init() override { hooks.push_back(Format("{0} enabled with {1}", name(), out().ConnectedPorts().size())); }
  // The port on which Connect was called comes first, whichever its direction:
  // b->in().Connect(a->out()) is written as "b > a".
  void OnCreateConnection(Port* from, Port* to) override {
    hooks.push_back(Format("{0}: {1} > {2}", name(), from->node().name(), to->node().name()));
  }
  void OnConnectionRemoved(Port& port) override {
    hooks.push_back(Format("{0} lost {1}", name(), port.name()));
    if (on_removed) on_removed();
  }
};

class Route : public Graph {
 public:
  static void Describe(TypeBuilder<Route>& type) { type.Base<Graph>(); }
};

TOVRA_REGISTER_TYPE(Step, "Test.Step");
TOVRA_REGISTER_TYPE(Route, "Test.Route");

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using tovra_test::AssetTexts;
using tovra_test::ErrorText;

// Keeps the order of the port's connections, which many tests check. Names stand for nodes here,
// so nodes that have to be told apart need different names.
Texts Peers(Port& port) {
  Texts names;
  for (const Port* peer : port.ConnectedPorts()) names.push_back(peer->node().name());
  return names;
}

// The opposite of Step's fixed ports: it holds one connection at most, and the input at the other
// end must accept a Step.
PortSettings SingleOutput(std::string name) {
  return {std::move(name), Direction::Output, TypeOf<Step>(), ConnectionRule::AtMostOne, TypeRule::InputAccepts};
}

class GraphTest : public testing::Test {
 protected:
  // Runs after the member initialisers, so it also drops anything that adding a, b and c has
  // written.
  void SetUp() override { Step::hooks.clear(); }

  std::shared_ptr<Step> Add(std::string name) {
    auto step = route->AddNode<Step>();
    step->set_name(std::move(name));
    return step;
  }

  // Must stay above a, b and c, whose initialisers call Add and so use the route. Those three
  // pointers also keep their nodes alive after the route has let go of them.
  std::shared_ptr<Route> route = std::make_shared<Route>();
  std::shared_ptr<Step> a = Add("a"), b = Add("b"), c = Add("c");
  AssetTexts assets;
};

TEST_F(GraphTest, ConnectionsKeepTheirOrderAndTellBothNodesOnce) {
  a->out().Connect(c->in());
  b->in().Connect(a->out());
  // A repeat of the first connection. It adds no second peer and calls no hook, just as the second
  // Disconnect below does nothing.
  a->out().Connect(c->in());
  EXPECT_THAT(Peers(a->out()), ElementsAre("c", "b"));
  a->out().Disconnect(c->in());
  a->out().Disconnect(c->in());
  EXPECT_THAT(Peers(c->in()), IsEmpty());
  EXPECT_THAT(Step::hooks, ElementsAre("a: a > c", "c: a > c", "b: b > a", "a: b > a", "a lost out", "c lost in"));
}

TEST_F(GraphTest, ANewConnectionReplacesTheOldOfASinglePortFromEitherEnd) {
  Port& single = a->AddDynamicPort(SingleOutput("single"));
  single.Connect(b->in());
  single.Connect(c->in());
  EXPECT_THAT(Peers(b->in()), IsEmpty());
  // Made from the input's end this time. The input has no limit of its own, but the limit of the
  // single port still applies, so c is dropped in favour of b.
  b->in().Connect(single);
  EXPECT_THAT(Peers(single), ElementsAre("b"));
  EXPECT_THAT(Peers(c->in()), IsEmpty());
}

TEST_F(GraphTest, AForbiddenConnectionChangesNothing) {
  Port& single = a->AddDynamicPort(SingleOutput("single"));
  // Node is the base of Step, so this input accepts the output even under the InputAccepts rule.
  single.Connect(b->AddDynamicPort({"anyNode", Direction::Input, TypeOf<Node>()}));
  Port& picture = c->AddDynamicPort({"picture", Direction::Input, TypeOf<Sprite>()});
  const auto elsewhere = std::make_shared<Route>();
  const auto gone = Add("gone");
  gone->Destroy();
  // The refused ports must stay valid while the cases run: elsewhere owns its new node after the
  // temporary pointer has gone, and the local pointer gone keeps the destroyed node in memory.
  const std::pair<Port*, const char*> cases[] = {{&c->out(), "both are outputs"},
                                                 {&picture, "an input for Sprite does not accept Test.Step"},
                                                 {&elsewhere->AddNode<Step>()->in(), "not in the same graph"},
                                                 {&gone->in(), "has been destroyed"}};
  for (const auto& refused : cases)
    EXPECT_THAT(ErrorText<ArgumentError>([&] { single.Connect(*refused.first); }), HasSubstr(refused.second));
  // The port is already full, so an accepted connection would have pushed b out. Finding b still
  // there shows that a refusal comes before the old connection is dropped.
  EXPECT_THAT(Peers(single), ElementsAre("b"));
  EXPECT_NO_THROW(a->out().Connect(picture)) << "neither port has a type rule";
}

TEST_F(GraphTest, DynamicPortsAreAddedAndRemovedByName) {
  tovra_test::ScopedLogCapture log;
  a->AddDynamicPort(SingleOutput("extra")).Connect(b->in());
  // Adding a name that exists gives back the existing port with its connection, and one warning,
  // instead of a fresh port.
  EXPECT_THAT(Peers(a->AddDynamicPort(SingleOutput("extra"))), ElementsAre("b"));
  EXPECT_EQ(log->Count(LogLevel::Warning), 1u);
  // "out" is one of the fixed ports, so its name cannot be taken by a dynamic port, nor can it be
  // removed as one.
  EXPECT_THROW(a->RenameDynamicPort("extra", "out"), ArgumentError);
  EXPECT_THROW(a->RemoveDynamicPort("out"), ArgumentError);
  a->RemoveDynamicPort("extra");
  EXPECT_THAT(Peers(b->in()), IsEmpty());
  EXPECT_EQ(ErrorText<ArgumentError>([&] { a->RemoveDynamicPort("extra"); }), "port extra doesn't exist");
}

TEST_F(GraphTest, ConnectionsToNodesThatAreGoneAreNeitherListedNorStored) {
  for (const auto& next : {b, c, Add("d")}) a->out().Connect(next->in());
  b->Destroy();
  // Takes the fixture's own pointer away and keeps a weak one. The route is then the last owner,
  // so the empty lock after RemoveNode proves that the node was freed and not just unlisted.
  const Ref<Step> removed = std::exchange(c, nullptr);
  route->RemoveNode(*removed);
  EXPECT_EQ(removed.lock(), nullptr);

  const auto loaded = assets.Load<Route>("Route", WriteAsset(*route));
  // Of a, b, c and d, b was destroyed and c removed, so the file holds only a and d.
  EXPECT_EQ(loaded->nodes().size(), 2u);
  EXPECT_THAT(Peers(loaded->nodes()[0]->RequirePort("out")), ElementsAre("d"));
  EXPECT_THAT(Peers(a->out()), ElementsAre("d"));

  // The fixture still holds a, which is why it can be asked afterwards whether it was destroyed.
  route->Clear();
  EXPECT_TRUE(a->destroyed());
  EXPECT_THAT(route->sub_objects(), IsEmpty());
  EXPECT_THROW(route->RemoveNode(*a), ArgumentError);
  EXPECT_THROW(route->AddNode(*TypeOf<Sprite>()), ArgumentError);
}

TEST_F(GraphTest, AHookMayRemoveTheNodesOfTheConnectionsThatAreBeingRemoved) {
  a->out().Connect(b->in());
  a->out().Connect(c->in());
  // Taken as a reference now, because a is set to null before DisconnectAll is called.
  Port& out = a->out();
  a->on_removed = [this] { route->Clear(); };
  // From here the route alone owns the nodes. The first removal hook clears the route, so
  // DisconnectAll must cope with losing the node whose port it is working on, with a second
  // connection still to go.
  a = b = c = nullptr;
  out.DisconnectAll();
  EXPECT_THAT(route->nodes(), IsEmpty());
}

TEST_F(GraphTest, ACopiedNodeHasTheFieldsAndPortsButNoConnections) {
  const auto icon = std::make_shared<Sprite>();
  a->icon = icon;
  a->friendly = b;
  a->AddDynamicPort(SingleOutput("extra")).Connect(b->in());
  const auto copy = std::static_pointer_cast<Step>(route->AddCopyOf(*a));
  EXPECT_EQ(route->nodes().back(), copy);
  EXPECT_EQ(copy->icon.lock(), icon);
  // A copy inside the same graph keeps pointing to the same b; copying a whole graph, tested
  // below, leads to the new graph's own node instead.
  EXPECT_EQ(copy->friendly.lock(), b);
  EXPECT_THAT(Peers(copy->RequirePort("extra")), IsEmpty());
  EXPECT_EQ(Step::hooks.back(), "a enabled with 0");

  // The sprite object still exists through the local pointer, but it counts as destroyed, so the
  // next copy gets an empty reference.
  icon->Destroy();
  EXPECT_TRUE(std::static_pointer_cast<Step>(route->AddCopyOf(*a))->icon.empty());
}

TEST_F(GraphTest, AFileAndACopyKeepTheOrderOfEveryPortAndRunNoConnectionHook) {
  // The order of these calls matters. Writing the connections node by node would give a > c, a >
  // b, c > b, and b's input would come back as a, c. The stored list has to keep c, a there and
  // also c, b at a's output.
  c->out().Connect(b->in());
  a->out().Connect(c->in());
  a->out().Connect(b->in());
  // Joins two dynamic ports of the same node, so the ports and a connection from a node to itself
  // have to survive as well.
  b->AddDynamicPort(SingleOutput("extra")).Connect(b->AddDynamicPort({"side", Direction::Input, TypeOf<Node>()}));
  a->friendly = c;
  const std::string text = WriteAsset(*route);
  // A connection that uses the usual ports is stored without their names, so "out" does not
  // appear.
  EXPECT_THAT(text, testing::Not(HasSubstr("\"out\"")));

  Step::hooks.clear();
  // Held as a Graph so that it and the result of Copy can stand in one initializer list, which
  // needs a single type.
  const std::shared_ptr<Graph> loaded = assets.Load<Route>("Route", text);
  for (const auto& graph : {loaded, route->Copy()}) {
    const auto& nodes = graph->nodes();
    EXPECT_EQ(WriteAsset(*graph), text);
    EXPECT_THAT(Peers(nodes[0]->RequirePort("out")), ElementsAre("c", "b"));
    EXPECT_THAT(Peers(nodes[1]->RequirePort("in")), ElementsAre("c", "a"));
    EXPECT_THAT(Peers(nodes[1]->RequirePort("side")), ElementsAre("b"));
    // The reference must lead to the third node of the new graph and not to the original c.
    EXPECT_EQ(static_cast<Step&>(*nodes[0]).friendly.lock(), nodes[2]);
    EXPECT_EQ(nodes[0]->graph().lock(), graph);
  }
  // Each Init already sees its connections, two for a, and no connection hook has run. The loaded
  // graph comes first and the copy second.
  EXPECT_THAT(Step::hooks, ElementsAre("a enabled with 2", "b enabled with 0", "c enabled with 1",  //
                                       "a enabled with 2", "b enabled with 0", "c enabled with 1"));
}

// Builds a route with node 7, named "first", and node 8. The second argument is pasted in after
// the id of node 8, so it can also close that object and open another, as the duplicate case does.
std::string FileWith(const std::string& fields, const std::string& second_node = R"("type": "Test.Step")") {
  return R"({"type": "Test.Route", "fields": {)" + fields + R"(}, "objects": [
      {"id": 7, "type": "Test.Step", "name": "first", "fields": {"dynamicPorts": [
        {"name": "single", "direction": "output", "valueType": "Test.Step", "connectionRule": "atMostOne"},
        {"name": "picture", "direction": "input", "valueType": "Sprite", "typeRule": "inputAccepts"}]}},
      {"id": 8, )" +
         second_node + "}]}";
}

TEST_F(GraphTest, TheStoredListOrdersTheNodes) {
  // The list [8, 7] puts node 7 at index 1. Without a list, the order of the objects counts, and
  // it comes to index 0.
  EXPECT_EQ(assets.Load<Route>("Listed", FileWith(R"("nodes": [8, 7])"))->nodes()[1]->name(), "first");
  EXPECT_EQ(assets.Load<Route>("Unlisted", FileWith(""))->nodes()[0]->name(), "first");
}

TEST_F(GraphTest, ABadFileIsRefusedNamingTheFileAndTheNode) {
  const auto connecting = [](const std::string& list) { return FileWith(R"("connections": [)" + list + "]"); };
  const auto with_port = [](const std::string& port) {
    return FileWith("", R"("type": "Test.Step", "fields": {"dynamicPorts": [{)" + port + "}]}");
  };
  // Each case gives a text, the part of the message that tells the place, and the part that tells
  // the reason. Where the second node is replaced or extended, the first one stays valid, so the
  // message has to name id 8.
  const struct {
    std::string text;
    const char *node, *reason;
  } cases[] = {
      {connecting(R"({"from": 7, "to": 9})"), "id 9", "connections[0].to: refers to unknown"},
      {connecting(R"({"from": 7, "to": null})"), "connections[0].to", "expected a node's id"},
      {connecting(R"({"from": 7, "to": "Stray"})"), "Test.Step 'Stray'", "not a node of this graph"},
      {connecting(R"({"from": 8, "output": "single", "to": 7})"), "id 8", "has no output 'single'"},
      {connecting(R"({"from": 7, "to": 8, "input": "out"})"), "id 8", "has no input 'out'"},
      {connecting(R"({"from": 8, "to": 7, "input": "picture"})"), "id 8", "does not accept Test.Step"},
      {connecting(R"({"from": 7, "to": 8}, {"from": 7, "to": 8})"), "id 7", "connections[1]: the connection is listed"},
      {connecting(R"({"from": 7, "output": "single", "to": 8}, {"from": 7, "output": "single", "to": 7})"), "id 7",
       "'single' takes only one connection"},
      {FileWith(R"("nodes": [7])"), "id 8", "not listed in 'nodes'"},
      {FileWith(R"("nodes": [7, 8, 7])"), "id 7", "listed twice"},
      {FileWith(R"("nodes": [7, null])"), "nodes[1]", "not a node of this graph"},
      {FileWith("", R"("type": "Test.Step"}, {"id": 8, "type": "Test.Step")"), "id 8", "duplicate"},
      {FileWith("", R"("type": "Test.Leap")"), "id 8", "unknown asset type 'Test.Leap'"},
      {FileWith("", R"("type": "Test.Route")"), "id 8", "'Test.Route' is no node type"},
      {FileWith("", R"("type": "Test.Step", "fields": {"friendly": true})"), "id 8", "friendly: expected an id"},
      {with_port(R"("name": "in", "direction": "input", "valueType": "Sprite")"), "id 8", "port in exists already"},
      {with_port(R"("name": "x", "direction": "up", "valueType": "Sprite")"), "id 8", "expected 'input' or 'output'"},
      {with_port(R"("name": "x", "direction": "input", "valueType": "Cloud")"), "id 8", "unknown type 'Cloud'"},
  };
  // A Step in a file of its own: the id "Stray" then leads to a real node, but one that lies
  // outside the graph being loaded.
  assets.files["Stray"] = R"({"type": "Test.Step"})";
  for (const auto& bad : cases) {
    EXPECT_THAT(ErrorText<DataError>([&] { assets.Load("Bad", bad.text); }),
                AllOf(StartsWith("Bad.json: "), HasSubstr(bad.node), HasSubstr(bad.reason)));
    // A refused asset must not stay in the library, where later cases, which use the same key,
    // could find it half built.
    EXPECT_EQ(assets.library.Find("Bad"), nullptr);
  }
  // Some of the files fail only after their nodes could be read, so this shows that no Init runs
  // before the whole file is accepted.
  EXPECT_THAT(Step::hooks, IsEmpty());
}

TEST_F(GraphTest, AHugeRingWhoseNodesAllLeadToOneIsLoadedAndFreed) {
  constexpr int kNodes = 100000;
  // Node -1 is the hub. It leads to node 1, each ring node leads to the next and to the hub, and
  // the remainder closes the ring: 1 leads to 2, and 100000 leads to 100000 % 100000 + 1 = 1.
  std::string objects = R"({"id": -1, "type": "Test.Step"})", connections = R"({"from": -1, "to": 1})";
  for (int id = 1; id <= kNodes; ++id) {
    objects += Format(R"(, {{"id": {0}, "type": "Test.Step"}})", id);
    connections += Format(R"(, {{"from": {0}, "to": {1}}}, {{"from": {0}, "to": -1}})", id, id % kNodes + 1);
  }
  // Weak references that outlive the block, so that they can tell afterwards whether any node is
  // still alive.
  std::vector<Ref<Node>> nodes;
  {
    // Has a library of its own, which goes at the end of the block; the fixture's would still be
    // there at the check below. Following the ring by recursion, while loading or freeing, could
    // go 100000 calls deep.
    AssetTexts owner;
    const auto ring = owner.Load<Route>("Ring", R"({"type": "Test.Route", "fields": {"connections": [)" + connections +
                                                    R"(]}, "objects": [)" + objects + "]}");
    nodes.assign(ring->nodes().begin(), ring->nodes().end());
    EXPECT_EQ(nodes[0]->RequirePort("in").ConnectedNodes().size(), kNodes);
  }
  EXPECT_TRUE(std::none_of(nodes.begin(), nodes.end(), [](const Ref<Node>& node) { return node.lock() != nullptr; }));
}

}  // namespace
}  // namespace graph_test
