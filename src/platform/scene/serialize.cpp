/*
 * Implements the load context's id table, its error messages and the queue of deferred steps, plus
 * the type names those messages use. Objects are added by id while a file is read; Resolve then
 * runs the queued steps in order, and the first one that throws ends the pass.
 */
#include "platform/scene/serialize.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"

namespace platform {

namespace detail {

std::string TypeLabel(const std::type_info& type) {
  if (type == typeid(GameObject)) return "GameObject";
  try {
    return TypeRegistry::Global().Get(std::type_index(type)).name;
  } catch (const InvalidOperationError&) {
  }
  int status = 0;
  // __cxa_demangle returns a malloc buffer, so it must be released with free, not delete.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string ObjectTypeLabel(const Object& object) {
  if (dynamic_cast<const GameObject*>(&object)) return "GameObject";
  if (const TypeInfo* type = TypeRegistry::Global().TypeOf(object)) return type->name;
  return TypeLabel(typeid(object));
}

}  // namespace detail

void LoadContext::Fail(const std::string& field, const std::string& reason) const { FailAt(Path(field), reason); }

void LoadContext::FailAt(const std::string& path, const std::string& reason) const {
  if (path.empty()) throw DataError(file_ + ": " + reason);
  throw DataError(file_ + ": " + path + ": " + reason);
}

void LoadContext::AddObject(std::int64_t id, std::shared_ptr<Object> object, const std::string& field) {
  const std::string path = Path(field);
  // On a duplicate, try_emplace keeps the first entry, whose stored path the message then quotes.
  auto [it, added] = objects_.try_emplace(id, std::move(object), path);
  if (!added) FailAt(path, "duplicate id " + std::to_string(id) + ", already used at " + it->second.second);
}

std::shared_ptr<Object> LoadContext::FindObject(std::int64_t id) const {
  auto it = objects_.find(id);
  return it == objects_.end() ? nullptr : it->second.first;
}

void LoadContext::Resolve() {
  // A step may defer further steps; they run in this same pass.
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    // Moved out before the call, because a step that defers another can reallocate pending_ while
    // it is still running.
    auto step = std::move(pending_[i]);
    step();
  }
  pending_.clear();
}

}  // namespace platform
