/*
 * Keeps a node's ports in one map sorted by name, static and dynamic together, so a name is unique
 * across both kinds. New ports enter through InsertPort, whether they come from StaticPorts, from
 * stored settings or from a call. BuildStaticPorts adds only what is missing and can therefore run
 * at several stages of loading and enabling.
 */
#include "platform/graph/node.h"

#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/storage/type_registry.h"

TOVRA_REGISTER_TYPE(platform::graph::Node, "Node");

namespace platform::graph {

Port* Node::FindPort(std::string_view name) const {
  // The map's transparent comparison finds a string_view without building a string.
  const auto found = ports_.find(name);
  return found == ports_.end() ? nullptr : found->second.get();
}

Port& Node::RequirePort(std::string_view name) const {
  if (Port* port = FindPort(name)) return *port;
  throw NullReferenceError(Format("The {0} has no port '{1}'.", *this, name));
}

Port& Node::RequirePort(std::string_view name, Direction direction) const {
  // A port of the other direction counts as missing.
  if (Port* port = FindPort(name); port && port->direction() == direction) return *port;
  throw NullReferenceError(Format("The {0} has no {1} '{2}'.", *this, direction, name));
}

Port& Node::AddDynamicPort(PortSettings settings) {
  Port* existing = FindPort(settings.name);
  if (!existing) return InsertPort(std::move(settings), Port::Kind::Dynamic);
  Log::Warning(Format("The {0} has a port '{1}' already, which stays as it is.", *this, settings.name));
  return *existing;
}

void Node::RemoveDynamicPort(const std::string& name) {
  const auto port = RequireDynamicPort(name);
  port->DisconnectAll();
  // Asks the port for its name again, since a hook run by DisconnectAll may have renamed it. The
  // local pointer keeps that string alive while the map drops the port.
  ports_.erase(port->name());
}

void Node::RenameDynamicPort(const std::string& name, const std::string& new_name) {
  const auto port = RequireDynamicPort(name);
  // Adding the new entry first means that a taken name raises with nothing changed. Renaming a
  // port to its present name raises too, as it finds itself.
  if (!ports_.emplace(new_name, port).second) throw ArgumentError("port " + new_name + " exists already");
  // Comes before the assignment, because `name` may refer to the port's own string.
  ports_.erase(name);
  port->settings_.name = new_name;
}

std::string Node::ToString() const {
  return TypeRegistry::Global().NameOf(*this) + (name().empty() ? "" : " '" + name() + "'");
}

void Node::Describe(TypeBuilder<Node>& type) {
  type.Abstract().Property("dynamicPorts", &Node::DynamicPortSettings, &Node::RestoreDynamicPorts);
}

void Node::OnFieldsRead(const StoredFile&) {
  // Static ports come first, so an implied port can't take one of their names.
  BuildStaticPorts();
  AddImpliedPorts();
}

void Node::OnEnable() {
  // A node from AddNode has not been through OnFieldsRead, so its static ports are built here; for
  // a loaded or copied one this finds them present.
  BuildStaticPorts();
  Init();
}

void Node::BuildStaticPorts() {
  for (const PortSettings& settings : StaticPorts())
    if (!FindPort(settings.name)) InsertPort(settings, Port::Kind::Static);
}

Port& Node::InsertPort(PortSettings settings, Port::Kind kind) {
  // Port::FindObjection dereferences the value type without a check, so no port may exist without
  // one.
  if (!settings.value_type) throw ArgumentError("port " + settings.name + " has no value type");
  const auto port = std::make_shared<Port>(*this, std::move(settings), kind);
  if (!ports_.emplace(port->name(), port).second) throw ArgumentError("port " + port->name() + " exists already");
  return *port;
}

std::shared_ptr<Port> Node::RequireDynamicPort(const std::string& name) const {
  Port* port = FindPort(name);
  if (!port) throw ArgumentError("port " + name + " doesn't exist");
  if (!port->is_dynamic()) throw ArgumentError("port " + name + " is static");
  // Shared ownership lets the callers take the port out of the map and go on using it.
  return port->shared_from_this();
}

void Node::DisconnectAllPorts() {
  // A copy, because the hooks may add and remove ports.
  const auto ports = ports_;
  for (const auto& [name, port] : ports) port->DisconnectAll();
}

std::vector<PortSettings> Node::DynamicPortSettings() const {
  std::vector<PortSettings> settings;
  for (const auto& [name, port] : ports_)
    if (port->is_dynamic()) settings.push_back(port->settings());
  return settings;
}

void Node::RestoreDynamicPorts(std::vector<PortSettings> stored) {
  // First, so that a stored port cannot take the name of a static one.
  BuildStaticPorts();
  // A name that occurs twice raises here, whereas AddDynamicPort would log a warning and keep the
  // first.
  for (PortSettings& settings : stored) InsertPort(std::move(settings), Port::Kind::Dynamic);
}

}  // namespace platform::graph
