#include "platform/content/content_system.h"

#include <mutex>

namespace platform {

namespace {

std::mutex g_content_mutex;
std::shared_ptr<ContentSystem> g_content;

}  // namespace

std::string_view EnumName(MergeMode mode) {
  switch (mode) {
    case MergeMode::None: return "None";
    case MergeMode::UseFirst: return "UseFirst";
    case MergeMode::Union: return "Union";
    case MergeMode::Intersection: return "Intersection";
  }
  return "?";
}

ContentSystem& Content::System() {
  std::lock_guard lock(g_content_mutex);
  if (!g_content)
    throw ContentError("No content system is installed: remote catalogs and assets cannot be reached.");
  return *g_content;
}

void Content::SetSystem(std::shared_ptr<ContentSystem> system) {
  std::lock_guard lock(g_content_mutex);
  g_content = std::move(system);
}

bool Content::HasSystem() noexcept {
  std::lock_guard lock(g_content_mutex);
  return g_content != nullptr;
}

}  // namespace platform
