/*
 * Holds the description of each registered type, owned by the name map and pointed to by the C++
 * type map. One mutex guards both maps. Entries are never removed or replaced, so the pointers and
 * references handed out stay valid after the lock is released.
 */
#include "platform/storage/type_registry.h"

namespace platform {

TypeRegistry& TypeRegistry::Global() {
  // Built on first use: registrations run during static initialisation of any file.
  static TypeRegistry registry;
  return registry;
}

const TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
  std::lock_guard lock(mutex_);
  if (by_name_.contains(info->name))
    throw InvalidOperationError("The type name '" + info->name + "' is registered twice.");
  // A clash here or above throws before either map has changed.
  if (const auto [existing, added] = by_type_.emplace(info->type, info.get()); !added)
    throw InvalidOperationError("The type " + CppTypeName(info->type) + " is already registered as '" +
                                existing->second->name + "'; it cannot also be '" + info->name + "'.");
  // Moving the unique_ptr leaves the TypeInfo where it is, so this reference and the pointer in
  // the type map still hold.
  const TypeInfo& added = *info;
  by_name_.emplace(added.name, std::move(info));
  return added;
}

const TypeInfo* TypeRegistry::FindByType(std::type_index type) const {
  std::lock_guard lock(mutex_);
  const auto found = by_type_.find(type);
  return found == by_type_.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  std::lock_guard lock(mutex_);
  const auto found = by_name_.find(name);
  return found == by_name_.end() ? nullptr : found->second.get();
}

const TypeInfo& TypeRegistry::Get(std::type_index type) const {
  if (const TypeInfo* info = FindByType(type)) return *info;
  throw InvalidOperationError("The type " + CppTypeName(type) + " is not registered in the type registry.");
}

const TypeInfo* TypeRegistry::TypeOf(const Object& object) const {
  // Must run before the lock below: FindByType locks the same mutex, which is not recursive.
  if (const TypeInfo* exact = FindByType(typeid(object))) return exact;
  std::lock_guard lock(mutex_);
  // The number of bases measures depth: of two fitting types with one and two bases, the second
  // wins. On a tie the first by name stays.
  const TypeInfo* deepest = nullptr;
  for (const auto& [name, info] : by_name_)
    if (info->is_instance(object) && (!deepest || info->bases.size() > deepest->bases.size())) deepest = info.get();
  return deepest;
}

std::string TypeRegistry::NameOf(std::type_index type) const {
  const TypeInfo* info = FindByType(type);
  return info ? info->name : CppTypeName(type);
}

// Goes by the exact class, so an object of an unregistered class shows its C++ name even where
// TypeOf finds a registered base.
std::string TypeRegistry::NameOf(const Object& object) const { return NameOf(typeid(object)); }

const TypeInfo& TypeRegistry::ReadType(const ValueReader& object, std::type_index family,
                                       const std::string& noun) const {
  // The checks fail through this reader, so their errors point at the "type" member and not at the
  // whole object.
  const ValueReader name = object.Member("type");
  const TypeInfo* type = Find(name.AsText());
  if (!type) name.Fail("unknown " + noun + " type '" + name.AsText() + "'");
  if (!type->IsSameOrDerivedFrom(family)) name.Fail("'" + type->name + "' is no " + noun + " type");
  // Null for an abstract type and for one without a default constructor.
  if (!type->create) name.Fail("'" + type->name + "' cannot be created from a file");
  return *type;
}

}  // namespace platform
