// Knows which catalog is in use and replaces it: the built-in one at first, then the last one that
// was fetched, in this launch and the next. Calls block, and come from one thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/catalog.h"
#include "platform/content/file_fetcher.h"

namespace platform {

struct CatalogChange {
  std::shared_ptr<const Catalog> catalog;
  // Assets loaded under these keys belong to the catalog before.
  std::vector<std::string> outdated_keys = {};
};

class CatalogKeeper {
 public:
  explicit CatalogKeeper(FileFetcher& fetcher) : fetcher_(fetcher) {}

  const std::shared_ptr<const Catalog>& Current();
  // The published catalog, unless that is the one in use.
  std::optional<Digest> FindNewer();
  // When this raises, the catalog in use stays, in memory and in the cache.
  CatalogChange SwitchTo(const Digest& digest);

 private:
  // None when the cache has no catalog, or a damaged one.
  std::optional<Catalog> ReadCached();
  Catalog ReadBuiltIn() const;
  const ContentSettings& settings() const noexcept { return fetcher_.settings(); }

  FileFetcher& fetcher_;
  std::shared_ptr<const Catalog> current_;
};

}  // namespace platform
