/*
 * Holds the one installed content system, and turns its absence or an asset of the wrong type into
 * an exception.
 */
#include "platform/content/content_system.h"

#include "platform/core/service_slot.h"
#include "platform/storage/type_registry.h"

namespace platform {

namespace {

ServiceSlot<ContentSystem> g_content;

}  // namespace

ContentSystem& Content::System() {
  // Callers get a plain reference, which does not itself keep the system alive.
  auto system = g_content.Get();
  if (!system) throw ContentError("No content system is installed: remote catalogs and assets cannot be reached.");
  return *system;
}

void Content::SetSystem(std::shared_ptr<ContentSystem> system) { g_content.Set(std::move(system)); }

void Content::RaiseWrongType(const Asset& asset, const std::string& key, const std::type_info& wanted) {
  const TypeRegistry& types = TypeRegistry::Global();
  throw InvalidCastError("The content key '" + key + "' is a " + types.NameOf(asset) + ", not a " +
                         types.NameOf(wanted) + ".");
}

}  // namespace platform
