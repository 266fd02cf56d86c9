// The real content system (see docs/content.md). Catalogs and assets are fetched, checked and
// parsed on threads of its own; the main thread only makes the objects.
//
//   platform::Content::SetSystem(std::make_shared<platform::ContentClient>(loop, settings));
//
// A key gives the same object each time, until a catalog update changes its asset or one that it
// refers to. Later loads then make a new object, and the old one lives on for those who have it.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets/asset_library.h"
#include "platform/content/catalog_keeper.h"
#include "platform/content/content_settings.h"
#include "platform/content/content_system.h"
#include "platform/content/file_fetcher.h"
#include "platform/content/job_queue.h"

namespace platform {

class ContentClient final : public ContentSystem {
 public:
  // Reads nothing until the first operation.
  ContentClient(FrameLoop& loop, ContentSettings settings);
  // Ends the transfers under way at once, and destroys the loaded assets. To be run between frames,
  // before the loop ends.
  ~ContentClient() override;

  Task<CatalogIdList> FindNewerCatalogs() override;
  Task<CatalogList> ApplyCatalogs(std::vector<std::string> ids) override;
  Task<LocationList> FindLocations(std::vector<std::string> labels) override;
  Task<AssetList> LoadAll(LocationList locations) override;
  Task<std::shared_ptr<Asset>> LoadByKey(std::string key) override;

 private:
  struct Delivery;
  using Deliveries = std::unordered_map<std::string, std::shared_ptr<Delivery>>;

  Task<> OpenCatalog();
  void Adopt(const CatalogChange& change);

  // The entries that loading `locations` has to fetch: theirs and those they refer to, unless loaded.
  std::vector<const CatalogEntry*> UnloadedEntries(const LocationList& locations) const;
  std::shared_ptr<Delivery> DeliveryOf(const CatalogEntry& entry);
  bool Suffice(const Deliveries& deliveries, const LocationList& locations) const;
  AssetList MakeAssets(const Deliveries& deliveries, const LocationList& locations);

  // The main thread's.
  std::shared_ptr<const Catalog> catalog_;
  AssetLibrary library_;
  std::unordered_map<std::string, std::weak_ptr<Delivery>> under_way_;

  FileFetcher fetcher_;
  // Used by the jobs of catalog_jobs_ alone.
  CatalogKeeper keeper_{fetcher_};
  // Last, so that their threads end before what they use.
  JobQueue catalog_jobs_;
  JobQueue asset_jobs_;
};

}  // namespace platform
