// Any text is either refused with a DataError or gives an asset that can be written, and what is
// written reads back to the same text.
#include "platform/assets/asset_file.h"

#include <cstdint>
#include <cstdlib>

#include "json_mutator.h"
#include "platform/core/errors.h"
#include "sample_assets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tovra_fuzz::SampleAssets first, second;
  std::shared_ptr<platform::Asset> asset;
  try {
    asset = first.LoadInput({reinterpret_cast<const char*>(data), size});
  } catch (const platform::DataError&) {
    return 0;
  }
  const std::string written = platform::WriteAsset(*asset);
  if (platform::WriteAsset(*second.LoadInput(written)) != written) std::abort();
  return 0;
}
