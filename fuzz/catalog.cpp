// Any bytes are either refused with a DataError or give a catalog that can be written, read back
// and compared with another.
#include "platform/content/catalog.h"

#include <cstdint>
#include <cstdlib>

#include "json_mutator.h"
#include "platform/content/load_path.h"
#include "platform/core/errors.h"

using platform::Catalog;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<Catalog> catalog;
  try {
    catalog = Catalog::Parse({reinterpret_cast<const char*>(data), size}, "input");
  } catch (const platform::DataError&) {
    return 0;
  }
  if (!catalog->KeysOutdatedBy(Catalog::Parse(Catalog::Write(catalog->entries()), "written")).empty()) std::abort();
  if (catalog->KeysOutdatedBy(Catalog::Parse(Catalog::Write({}), "empty")).size() != catalog->entries().size())
    std::abort();
  try {
    for (const platform::CatalogEntry& entry : catalog->entries()) platform::ExpandLoadPath(entry.load_path);
  } catch (const platform::ContentError&) {
    // An unknown token.
  }
  return 0;
}
