#include "platform/content/catalog_keeper.h"

#include "platform/content/content_folder.h"
#include "platform/content/explained.h"
#include "platform/core/file.h"
#include "platform/core/log.h"

namespace platform {

const std::shared_ptr<const Catalog>& CatalogKeeper::Current() {
  if (current_) return current_;
  PartialFile::RemoveAbandoned(settings().cache_folder);
  std::optional<Catalog> cached = ReadCached();
  return current_ = std::make_shared<const Catalog>(cached ? std::move(*cached) : ReadBuiltIn());
}

std::optional<Digest> CatalogKeeper::FindNewer() {
  const Digest published = Explained("Cannot fetch the hash file " + HashFileAt(settings().content_url),
                                     [&] { return fetcher_.FetchHashFile(); });
  return published == Current()->digest() ? std::nullopt : std::optional(published);
}

CatalogChange CatalogKeeper::SwitchTo(const Digest& digest) {
  if (digest == Current()->digest()) return {current_};
  const std::string address = FileAt(settings().content_url, digest);
  return Explained("Cannot update to the catalog " + address, [&] {
    const std::string bytes = fetcher_.Fetch(address, digest, kMaxCatalogSize);
    CatalogChange change{std::make_shared<const Catalog>(Catalog::Parse(bytes, "The catalog " + address))};
    change.outdated_keys = current_->KeysOutdatedBy(*change.catalog);
    StoreHashFile(settings().cache_folder, digest);
    current_ = change.catalog;
    return change;
  });
}

std::optional<Catalog> CatalogKeeper::ReadCached() {
  const std::string hash_file = HashFileAt(settings().cache_folder);
  std::error_code ignored;
  if (!std::filesystem::exists(hash_file, ignored)) return std::nullopt;
  try {
    const Digest digest = fetcher_.ReadCachedHashFile();
    return Catalog::Parse(fetcher_.ReadCached(digest, kMaxCatalogSize), FileAt(settings().cache_folder, digest));
  } catch (const OperationCanceledError&) {
    throw;
  } catch (const Error& error) {
    Log::Warning("The cached catalog that " + hash_file +
                 " names is damaged, so the built-in one is used: " + error.what());
    // Or the warning would come at every launch while the built-in catalog is the published one.
    std::filesystem::remove(hash_file, ignored);
    return std::nullopt;
  }
}

Catalog CatalogKeeper::ReadBuiltIn() const {
  return Catalog::Parse(ReadFile(settings().built_in_catalog), settings().built_in_catalog.string());
}

}  // namespace platform
