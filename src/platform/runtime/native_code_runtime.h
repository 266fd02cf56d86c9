// The code run time for native modules: an image is a shared object, opened from memory by the
// dynamic loader, whose calls into the host resolve against the loaded tovra_host.
//
//   platform::runtime::Runtime::SetCurrent(std::make_shared<platform::runtime::NativeCodeRuntime>());
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/runtime/code_runtime.h"

namespace platform::runtime {

class NativeCodeRuntime : public CodeRuntime {
 public:
  // Native modules carry their own generic code, so registration only checks the image
  // (metadata_image.h) and keeps it; no module needs it in order to load or run. The first check
  // that fails gives the result:
  //   the image is malformed                 BAD_IMAGE
  //   the host does not carry its module     AOT_ASSEMBLY_NOT_FIND
  //   that module was registered before      HOMOLOGOUS_ASSEMBLY_HAS_LOADED
  //   the mode is no MetadataMode            INVALID_HOMOLOGOUS_MODE
  RegistrationResult RegisterMetadata(std::span<const std::uint8_t> image, MetadataMode mode) override;

  // Each call gives a module of its own, and runs its static initialisers on the calling thread.
  // The code stays mapped until the process ends, whatever becomes of the result and of this run
  // time: routines, subscribers, registered types and raised errors may all point into it.
  std::shared_ptr<CodeModule> LoadModule(std::span<const std::uint8_t> image) override;

 private:
  std::mutex mutex_;
  std::map<std::string, std::vector<std::uint8_t>> metadata_by_module_;
};

}  // namespace platform::runtime
