/*
 * Connects ports in pairs: each side holds a weak link to the other, and both halves carry the
 * same serial. Changes are made to both lists before the nodes' hooks run, so a hook sees a
 * finished change and may itself connect, disconnect or remove ports. Links whose peer has gone
 * are skipped, or dropped when the connections are listed.
 */
#include "platform/graph/port.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "platform/core/text.h"
#include "platform/graph/node.h"

namespace platform::graph {

// Keeps a port and its node allocated while hooks run, since a hook may remove either.
class Port::Hold {
 public:
  // A port has only a plain reference to its node, so holding the port alone would not do. Members
  // are destroyed in reverse order, which lets the port go before the node.
  explicit Hold(Port& port) : node_(Shared(port.node())), port_(port.shared_from_this()) {}
  Port& port() const noexcept { return *port_; }

 private:
  std::shared_ptr<Node> node_;
  std::shared_ptr<Port> port_;
};

Port* Port::Link::LivePeer() const {
  const auto port = peer.lock();
  return port && !port->node().destroyed() ? port.get() : nullptr;
}

void Port::Connect(Port& to) {
  if (const auto objection = FindObjection(to))
    throw ArgumentError(Format("The port '{0}' of {1} cannot be connected to the port '{2}' of {3}: {4}.", name(),
                               node_, to.name(), to.node_, *objection));
  if (IsConnectedTo(to)) return;
  const Hold own(*this), other(to);
  // A port that allows one connection gives up its old one for the new: with A linked to B,
  // A.Connect(C) first removes A-B and runs its hooks, then links A to C.
  if (is_full()) DisconnectAll();
  if (to.is_full()) to.DisconnectAll();
  LinkWith(to);
  node_.OnCreateConnection(this, &to);
  to.node_.OnCreateConnection(this, &to);
}

void Port::Disconnect(Port& other) {
  if (!IsConnectedTo(other)) return;
  const Hold own(*this), held(other);
  DropLinkTo(other);
  other.DropLinkTo(*this);
  ReportRemoved(other);
}

void Port::DisconnectAll() {
  const Hold own(*this);
  std::vector<Hold> others;
  // Takes the whole list at once, so this port is already empty when a hook looks at it or
  // connects it anew.
  for (const Link& link : std::exchange(links_, {})) {
    const auto other = link.peer.lock();
    if (!other) continue;
    other->DropLinkTo(*this);
    // A destroyed node loses its half of the link but gets no hook, and neither does this node for
    // that connection.
    if (!other->node_.destroyed()) others.emplace_back(*other);
  }
  for (const Hold& other : others) ReportRemoved(other.port());
}

// Either list can answer because links are made and dropped on both sides. The strict comparison
// means that the call swaps sides at most once.
bool Port::IsConnectedTo(const Port& other) const {
  // From the shorter list: thousands of nodes may lead to one.
  if (other.links_.size() < links_.size()) return other.IsConnectedTo(*this);
  return std::any_of(links_.begin(), links_.end(), [&](const Link& link) { return link.peer.lock().get() == &other; });
}

std::vector<Port*> Port::ConnectedPorts() {
  // Afterwards every remaining link has a live peer, so the result holds no null pointers.
  DropDeadLinks();
  std::vector<Port*> ports;
  for (const Link& link : links_) ports.push_back(link.LivePeer());
  return ports;
}

std::vector<std::shared_ptr<Node>> Port::ConnectedNodes() {
  std::vector<std::shared_ptr<Node>> nodes;
  nodes.reserve(links_.size());
  for (const Link& link : links_)
    if (const Port* port = link.LivePeer()) nodes.push_back(Shared(port->node_));
  // Fewer nodes than links means that some peers are dead; otherwise the second pass is spared.
  if (nodes.size() < links_.size()) DropDeadLinks();
  return nodes;
}

std::optional<std::string> Port::FindObjection(const Port& other) const {
  if (node_.destroyed() || other.node_.destroyed()) return "one of the nodes has been destroyed";
  if (node_.graph() != other.node_.graph()) return "the nodes are not in the same graph";
  if (direction() == other.direction()) return Format("both are {0}s", direction());
  // Types are compared as soon as either port has a rule; only when both have none does any type
  // pass.
  if (settings_.type_rule == TypeRule::None && other.settings_.type_rule == TypeRule::None) return std::nullopt;
  const bool is_output = direction() == Direction::Output;
  const TypeInfo& given = *(is_output ? settings_ : other.settings_).value_type;
  const TypeInfo& taken = *(is_output ? other.settings_ : settings_).value_type;
  // The output gives and the input takes, whichever side Connect was called on. An output of a
  // derived type fits an input of its base, but not the reverse.
  if (given.IsSameOrDerivedFrom(taken.type)) return std::nullopt;
  return Format("an input for {0} does not accept {1}", taken.name, given.name);
}

void Port::LinkWith(Port& other) {
  static std::atomic<std::uint64_t> next_serial{0};
  // Three connections in a row get 0, 1 and 2. Relaxed order is enough, since only the number
  // itself must be distinct.
  const std::uint64_t serial = next_serial.fetch_add(1, std::memory_order_relaxed);
  links_.push_back({other.weak_from_this(), serial});
  other.links_.push_back({weak_from_this(), serial});
}

void Port::DropLinkTo(const Port& other) {
  // An expired peer locks to null and never matches, so such links stay for DropDeadLinks.
  std::erase_if(links_, [&](const Link& link) { return link.peer.lock().get() == &other; });
}

void Port::DropDeadLinks() {
  std::erase_if(links_, [](const Link& link) { return !link.LivePeer(); });
}

void Port::ReportRemoved(Port& other) {
  // This hook may remove either port or node, so the callers keep a Hold on both until the second
  // has run.
  node_.OnConnectionRemoved(*this);
  other.node_.OnConnectionRemoved(other);
}

}  // namespace platform::graph
