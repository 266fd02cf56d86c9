#include "platform/content/content_client.h"

#include <algorithm>
#include <unordered_set>

#include "platform/content/explained.h"
#include "platform/content/load_path.h"

namespace platform {

namespace {

constexpr unsigned kDownloadsAtOnce = 8;

std::string CannotLoad(const std::string& key) { return "Cannot load the content key '" + key + "'"; }

bool CarriesAll(const CatalogEntry& entry, const std::vector<std::string>& labels) {
  return std::all_of(labels.begin(), labels.end(), [&](const std::string& label) {
    return std::find(entry.labels.begin(), entry.labels.end(), label) != entry.labels.end();
  });
}

AssetFile FetchAsset(FileFetcher& fetcher, const CatalogEntry& entry, const std::string& address) {
  std::string bytes = Explained(CannotLoad(entry.key) + " from " + address,
                                [&] { return fetcher.Fetch(address, entry.digest, entry.size); });
  const std::string origin = "The content key '" + entry.key + "'";
  if (entry.kind == AssetKind::Data) return {origin, ParseJson(bytes, origin)};
  return {origin, nullptr, std::move(bytes)};
}

}  // namespace

// One asset's file on its way to the main thread, shared by the loads that wait for it.
struct ContentClient::Delivery {
  AsyncOperation<std::shared_ptr<AssetFile>> file;
  // The file is moved into its asset, because it may be large; so it serves only once.
  bool taken = false;

  bool usable() const noexcept { return !taken && !file.error(); }
  AssetFile Take() {
    taken = true;
    return std::move(*file.Result());
  }
};

ContentClient::ContentClient(FrameLoop& loop, ContentSettings settings)
    : fetcher_(std::move(settings)), catalog_jobs_(loop, 1), asset_jobs_(loop, kDownloadsAtOnce) {}

ContentClient::~ContentClient() {
  fetcher_.Stop();
  library_.Clear();
}

// Jobs are named before they are awaited; see the compiler note in awaitables.h.

Task<CatalogIdList> ContentClient::FindNewerCatalogs() {
  co_await OpenCatalog();
  const auto check = catalog_jobs_.Run<std::optional<Digest>>([this] { return keeper_.FindNewer(); });
  std::vector<std::string> ids;
  const std::optional<Digest> newer = co_await check;
  if (newer) ids.push_back(newer->text());
  co_return ids;
}

Task<CatalogList> ContentClient::ApplyCatalogs(std::vector<std::string> ids) {
  std::vector<std::shared_ptr<const Catalog>> applied;
  for (const std::string& id : ids) {
    const std::optional<Digest> digest = Digest::Parse(id);
    if (!digest) throw ArgumentError("'" + id + "' is not the identifier of a catalog.");
    const auto update = catalog_jobs_.Run<CatalogChange>([this, digest] { return keeper_.SwitchTo(*digest); });
    Adopt(co_await update);
    applied.push_back(catalog_);
  }
  co_return applied;
}

Task<LocationList> ContentClient::FindLocations(std::vector<std::string> labels) {
  co_await OpenCatalog();
  LocationList found;
  for (const CatalogEntry& entry : catalog_->entries())
    if (CarriesAll(entry, labels)) found.push_back({entry.key});
  co_return found;
}

Task<AssetList> ContentClient::LoadAll(LocationList locations) {
  co_await OpenCatalog();
  // Goes round again only when the wait was overtaken: by a catalog update, by a failed load that
  // took a shared file with it, or by the destruction of a loaded asset.
  for (;;) {
    const std::shared_ptr<const Catalog> catalog = catalog_;
    const std::vector<const CatalogEntry*> entries = UnloadedEntries(locations);
    Deliveries deliveries;
    for (const CatalogEntry* entry : entries) deliveries[entry->key] = DeliveryOf(*entry);
    for (const CatalogEntry* entry : entries) co_await deliveries[entry->key]->file;
    if (catalog == catalog_ && Suffice(deliveries, locations)) co_return MakeAssets(deliveries, locations);
  }
}

Task<std::shared_ptr<Asset>> ContentClient::LoadByKey(std::string key) {
  const LocationList locations{{std::move(key)}};
  const AssetList assets = co_await LoadAll(locations);
  co_return assets.front();
}

Task<> ContentClient::OpenCatalog() {
  if (catalog_) co_return;
  const auto opening = catalog_jobs_.Run<CatalogChange>([this] { return CatalogChange{keeper_.Current()}; });
  Adopt(co_await opening);
}

void ContentClient::Adopt(const CatalogChange& change) {
  if (change.catalog == catalog_) return;
  catalog_ = change.catalog;
  for (const std::string& key : change.outdated_keys) {
    library_.Retire(key);
    under_way_.erase(key);
  }
}

std::vector<const CatalogEntry*> ContentClient::UnloadedEntries(const LocationList& locations) const {
  std::vector<const CatalogEntry*> entries;
  std::unordered_set<const CatalogEntry*> listed;
  const auto add = [&](const std::string& key) {
    const CatalogEntry* entry = catalog_->Find(key);
    if (!entry) throw ContentError(CannotLoad(key) + ": the catalog has no such key");
    if (!library_.Find(key) && listed.insert(entry).second) entries.push_back(entry);
  };
  for (const AssetLocation& location : locations) add(location.key);
  for (std::size_t i = 0; i < entries.size(); ++i)
    for (const std::string& target : entries[i]->refers_to) add(target);
  return entries;
}

std::shared_ptr<ContentClient::Delivery> ContentClient::DeliveryOf(const CatalogEntry& entry) {
  std::weak_ptr<Delivery>& slot = under_way_[entry.key];
  if (auto shared = slot.lock(); shared && shared->usable()) return shared;

  const std::string address = Explained(CannotLoad(entry.key), [&] { return ExpandLoadPath(entry.load_path); });
  const auto delivery = std::make_shared<Delivery>();
  slot = delivery;
  delivery->file = asset_jobs_.Run<std::shared_ptr<AssetFile>>([this, entry, address, wanted = slot] {
    // The rest of a load that has failed would only keep the next one waiting.
    if (wanted.expired()) throw OperationCanceledError();
    return std::make_shared<AssetFile>(FetchAsset(fetcher_, entry, address));
  });
  return delivery;
}

bool ContentClient::Suffice(const Deliveries& deliveries, const LocationList& locations) const {
  const std::vector<const CatalogEntry*> needed = UnloadedEntries(locations);
  return std::all_of(needed.begin(), needed.end(), [&](const CatalogEntry* entry) {
    const auto found = deliveries.find(entry->key);
    return found != deliveries.end() && found->second->usable();
  });
}

AssetList ContentClient::MakeAssets(const Deliveries& deliveries, const LocationList& locations) {
  const AssetLibrary::Source source = [&](const std::string& key) -> std::optional<AssetFile> {
    const auto found = deliveries.find(key);
    if (found == deliveries.end() || !found->second->usable()) return std::nullopt;
    return found->second->Take();
  };
  AssetList assets;
  for (const AssetLocation& location : locations) {
    assets.push_back(library_.Load(location.key, source));
    if (!assets.back()) throw ContentError(CannotLoad(location.key) + ": its asset was destroyed during the load");
  }
  return assets;
}

}  // namespace platform
