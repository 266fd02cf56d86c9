// The check of a module's headers either passes or raises ModuleError, and reads nothing beyond the
// image. Nothing is loaded: an image that passes is code.
#include "platform/runtime/module_image.h"

#include <cstdint>

#include "platform/core/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    platform::runtime::CheckModuleImage({data, size});
  } catch (const platform::ModuleError&) {
  }
  return 0;
}
