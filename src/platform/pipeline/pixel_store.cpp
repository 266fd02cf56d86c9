/*
 * Lends out texture memory from a process-wide pool and reuses it by exact size, depth and filter.
 * The pool keeps one share in each store, so the share count alone tells whether a store is in
 * use, and nobody has to hand one back explicitly.
 */
#include "platform/pipeline/pixel_store.h"

#include <algorithm>
#include <vector>

#include "platform/core/text.h"

namespace platform {

namespace {

// Enough for the temporaries of a few passes, while the sizes of an earlier screen do not pile up.
constexpr std::ptrdiff_t kMaxFreeStores = 8;

// Every store, the oldest first.
std::vector<std::shared_ptr<PixelStore>> g_pool;

// The one share left is the pool's own.
bool IsFree(const std::shared_ptr<PixelStore>& store) { return store.use_count() == 1; }

void DropOldestFreeStores() {
  auto excess = std::count_if(g_pool.begin(), g_pool.end(), IsFree) - kMaxFreeStores;
  for (; excess > 0; --excess) g_pool.erase(std::find_if(g_pool.begin(), g_pool.end(), IsFree));
}

}  // namespace

std::shared_ptr<PixelStore> PixelStore::Take(TextureDescriptor descriptor, TextureFilter filter) {
  if (descriptor.width > kMaxSide || descriptor.height > kMaxSide)
    throw ArgumentOutOfRangeError(Format("A texture of {0} x {1} pixels is too large: a side has at most {2}.",
                                         descriptor.width, descriptor.height, kMaxSide));
  // Clamped before the search, so that a request for 0 x 0 finds a free 1 x 1 store.
  descriptor.width = std::max(descriptor.width, 1);
  descriptor.height = std::max(descriptor.height, 1);
  for (const auto& store : g_pool)
    if (IsFree(store) && store->descriptor_ == descriptor && store->filter_ == filter) return store;
  // Trimming happens only when a new store is needed: with 10 free, the 2 oldest go.
  DropOldestFreeStores();
  return g_pool.emplace_back(std::shared_ptr<PixelStore>(new PixelStore(descriptor, filter)));
}

DeviceId PixelStore::OnDevice() {
  return texture_.Get([this](GraphicsDevice& device) { return device.MakeTexture(descriptor_, filter_); });
}

}  // namespace platform
