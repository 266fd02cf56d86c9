#include "platform/content/content_system.h"

#include "platform/core/service_slot.h"

namespace platform {

namespace {

ServiceSlot<ContentSystem> g_content;

}  // namespace

std::string_view EnumName(MergeMode mode) {
  switch (mode) {
    case MergeMode::None:
      return "None";
    case MergeMode::UseFirst:
      return "UseFirst";
    case MergeMode::Union:
      return "Union";
    case MergeMode::Intersection:
      return "Intersection";
  }
  return "?";
}

ContentSystem& Content::System() {
  auto system = g_content.Get();
  if (!system) throw ContentError("No content system is installed: remote catalogs and assets cannot be reached.");
  return *system;
}

void Content::SetSystem(std::shared_ptr<ContentSystem> system) { g_content.Set(std::move(system)); }

}  // namespace platform
