#include "platform/assets/asset_menu.h"

#include <algorithm>
#include <mutex>

#include "platform/core/errors.h"

namespace platform {

namespace {

struct MenuState {
  std::mutex mutex;
  std::vector<AssetMenuEntry> entries;
};

// Built on first use, so registrations from any file's static initialisation find it.
MenuState& State() {
  static MenuState state;
  return state;
}

}  // namespace

const TypeInfo& AssetMenuEntry::Type() const {
  const TypeInfo* type = TypeRegistry::Global().Find(type_name);
  if (!type)
    throw InvalidOperationError("Asset menu entry '" + menu + "' names type '" + type_name +
                                "', which is not registered.");
  if (!type->IsSameOrDerivedFrom(typeid(Asset)) || !type->create)
    throw InvalidOperationError("Asset menu entry '" + menu + "' names type '" + type_name +
                                "', which is not a data asset that can be created.");
  return *type;
}

std::shared_ptr<Asset> AssetMenuEntry::CreateAsset() const {
  auto asset = std::static_pointer_cast<Asset>(Type().create());
  asset->set_name(default_name);
  return asset;
}

void AssetMenu::Register(AssetMenuEntry entry) {
  MenuState& state = State();
  std::lock_guard lock(state.mutex);
  for (const auto& existing : state.entries)
    if (existing.menu == entry.menu)
      throw InvalidOperationError("Asset menu entry '" + entry.menu + "' is registered twice.");
  state.entries.push_back(std::move(entry));
}

std::vector<AssetMenuEntry> AssetMenu::Entries() {
  MenuState& state = State();
  std::vector<AssetMenuEntry> entries;
  {
    std::lock_guard lock(state.mutex);
    entries = state.entries;
  }
  std::stable_sort(entries.begin(), entries.end(), [](const AssetMenuEntry& a, const AssetMenuEntry& b) {
    return a.order != b.order ? a.order < b.order : a.menu < b.menu;
  });
  return entries;
}

std::optional<AssetMenuEntry> AssetMenu::Find(std::string_view menu) {
  MenuState& state = State();
  std::lock_guard lock(state.mutex);
  for (const auto& entry : state.entries)
    if (entry.menu == menu) return entry;
  return std::nullopt;
}

}  // namespace platform
