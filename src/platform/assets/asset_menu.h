// The asset-creation menu of the authoring tools: each entry names a menu path, the default
// file name of a new asset and the registered type to create. Types register their entry from
// their own .cpp; the tools list the entries and create assets from them.
//
//   TOVRA_REGISTER_ASSET_MENU("Tovra/Version", "VersionData", 0, "Tovra.Data.VersionData");
//   auto entry = platform::AssetMenu::Find("Tovra/Version");
//   auto asset = entry->CreateAsset();
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/storage/type_registry.h"

namespace platform {

struct AssetMenuEntry {
  std::string menu;          // "Tovra/Version"
  std::string default_name;  // file and asset name of a new asset
  int order = 0;
  // Registered type name, resolved only when used: entries register during static
  // initialisation, possibly before the type itself.
  std::string type_name;

  // The registered type; raises InvalidOperationError when it is unknown or not an asset.
  const TypeInfo& Type() const;
  // A default-constructed asset of the type, named `default_name`.
  std::shared_ptr<Asset> CreateAsset() const;
};

class AssetMenu {
 public:
  // Adds an entry; a second entry with the same menu path raises InvalidOperationError.
  static void Register(AssetMenuEntry entry);
  // Every entry, by order, then by menu path.
  static std::vector<AssetMenuEntry> Entries();
  // The entry of a menu path, or none.
  static std::optional<AssetMenuEntry> Find(std::string_view menu);
};

#define TOVRA_REGISTER_ASSET_MENU(Menu, DefaultName, Order, TypeName)                \
  [[maybe_unused]] static const bool TOVRA_LINE_NAME_(tovra_menu_entry_, __LINE__) = \
      (::platform::AssetMenu::Register(::platform::AssetMenuEntry{Menu, DefaultName, Order, TypeName}), true)

}  // namespace platform
