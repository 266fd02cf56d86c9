/*
 * Finds registered types by name, by C++ type or from a live object, and follows their base
 * chains. by_name_ owns each TypeInfo, and by_type_ points to the same one. A base is kept as a
 * type id, and each step up the chain looks it up through Get, which takes the registry's lock.
 * Code that holds mutex_ must therefore not walk a chain, because the mutex is not recursive.
 */
#include "platform/scene/type_registry.h"

#include <cxxabi.h>

#include <cstdlib>

namespace platform {

namespace {

// Guards against a base chain that loops through a misdeclared BaseType.
constexpr int kMaxBaseDepth = 64;

std::string CppTypeName(std::type_index type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

int Depth(const TypeInfo& type) {
  int depth = 0;
  for (const TypeInfo* base = type.base(); base && depth < kMaxBaseDepth; base = base->base()) ++depth;
  return depth;
}

}  // namespace

// Searches from this type upwards, so a field hides one of the same name in a base. AllFields, in
// contrast, returns both.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  int depth = 0;
  for (const TypeInfo* type = this; type && depth < kMaxBaseDepth; type = type->base(), ++depth)
    for (const auto& info : type->fields)
      if (info.name == field) return &info;
  return nullptr;
}

const MethodBinding* TypeInfo::FindMethod(std::string_view method) const {
  int depth = 0;
  for (const TypeInfo* type = this; type && depth < kMaxBaseDepth; type = type->base(), ++depth)
    for (const auto& info : type->methods)
      if (info.name == method) return &info;
  return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const TypeInfo*> chain;
  // Collected from the derived type up, then read backwards: for B with base A with base
  // Component, the fields come out as Component, A, B.
  for (const TypeInfo* type = this; type && chain.size() < kMaxBaseDepth; type = type->base()) chain.push_back(type);
  std::vector<const FieldInfo*> all;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const auto& info : (*it)->fields) all.push_back(&info);
  return all;
}

bool TypeInfo::IsSameOrDerivedFrom(const TypeInfo& other) const {
  int depth = 0;
  for (const TypeInfo* type = this; type && depth < kMaxBaseDepth; type = type->base(), ++depth)
    if (type->type == other.type) return true;
  return false;
}

const TypeInfo* TypeInfo::base() const {
  // A type named as its own base counts as having none; otherwise every walk would circle on it
  // until the depth limit.
  if (base_type == std::type_index(typeid(void)) || base_type == type) return nullptr;
  const TypeRegistry& owner = registry ? *registry : TypeRegistry::Global();
  try {
    return &owner.Get(base_type);
  } catch (const InvalidOperationError&) {
    // An unregistered base ends the chain here instead of failing the lookup that walks it.
    return nullptr;
  }
}

TypeRegistry& TypeRegistry::Global() {
  // Built on first use: registrations run during static initialisation of any file.
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
  std::lock_guard lock(mutex_);
  if (by_name_.count(info->name))
    throw InvalidOperationError("The type name '" + info->name + "' is registered twice.");
  // Both duplicate checks come before the first change, so a refused type leaves the two maps as
  // they were. FindByType serves here because Get would lock the mutex again.
  if (const TypeInfo* existing = FindByType(info->type))
    throw InvalidOperationError("The type " + CppTypeName(info->type) + " is already registered as '" +
                                existing->name + "'; it cannot also be '" + info->name + "'.");
  info->registry = this;
  // Taken before the move below empties info; the TypeInfo itself stays at the same address, so
  // the pointer in by_type_ remains valid.
  TypeInfo& added = *info;
  by_type_.emplace(added.type, &added);
  by_name_.emplace(added.name, std::move(info));
  return added;
}

const TypeInfo* TypeRegistry::FindByType(std::type_index type) const {
  auto it = by_type_.find(type);
  return it == by_type_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  std::lock_guard lock(mutex_);
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : it->second.get();
}

const TypeInfo& TypeRegistry::Get(std::type_index type) const {
  std::lock_guard lock(mutex_);
  if (const TypeInfo* info = FindByType(type)) return *info;
  throw InvalidOperationError("The type " + CppTypeName(type) + " is not registered in the type registry.");
}

const TypeInfo* TypeRegistry::TypeOf(const Object& object) const {
  std::vector<const TypeInfo*> candidates;
  {
    std::lock_guard lock(mutex_);
    if (const TypeInfo* exact = FindByType(std::type_index(typeid(object)))) return exact;
    for (const auto& [name, info] : by_name_)
      if (info->is_instance && info->is_instance(object)) candidates.push_back(info.get());
  }
  // The bases are looked up through the registry, so the comparison runs without the lock.
  for (const TypeInfo* candidate : candidates) {
    // The winner derives from all other candidates: among Component, A with base Component and B
    // with base A, only B passes.
    bool below_all = true;
    for (const TypeInfo* other : candidates)
      if (other != candidate && !candidate->IsSameOrDerivedFrom(*other)) {
        below_all = false;
        break;
      }
    if (below_all) return candidate;
  }
  // Unrelated registered types (undeclared bases): the one with the longest base chain.
  const TypeInfo* deepest = nullptr;
  // Starts below 0 so that a candidate without a base can still win. On equal depth the first in
  // name order stays.
  int deepest_depth = -1;
  for (const TypeInfo* candidate : candidates)
    if (int depth = Depth(*candidate); depth > deepest_depth) {
      deepest = candidate;
      deepest_depth = depth;
    }
  return deepest;
}

}  // namespace platform
