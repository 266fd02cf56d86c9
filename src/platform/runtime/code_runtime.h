// The run time for code loaded at run time: it registers supplementary metadata for the modules
// compiled ahead of time into the host, and loads code modules from their raw images.
// Runtime::SetCurrent installs the implementation (NativeCodeRuntime; in tests, a double).
//
//   auto module = platform::runtime::Runtime::Current().LoadModule(asset->bytes());
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/runtime/code_module.h"

namespace platform::runtime {

enum class MetadataMode : std::int32_t { Consistent = 0, SuperSet = 1 };

enum class RegistrationResult : std::int32_t {
  OK = 0,
  BAD_IMAGE = 1,
  NOT_IMPLEMENT = 2,
  AOT_ASSEMBLY_NOT_FIND = 3,
  HOMOLOGOUS_ONLY_SUPPORT_AOT_ASSEMBLY = 4,
  HOMOLOGOUS_ASSEMBLY_HAS_LOADED = 5,
  INVALID_HOMOLOGOUS_MODE = 6,
};

std::string_view EnumName(MetadataMode mode);
std::string_view EnumName(RegistrationResult result);

// Both operations are safe on a worker thread.
class CodeRuntime {
 public:
  virtual ~CodeRuntime() = default;
  // An image that is refused is no error: the result tells why.
  virtual RegistrationResult RegisterMetadata(std::span<const std::uint8_t> image, MetadataMode mode) = 0;
  // Never null: raises ModuleError with the reason when the image cannot be loaded.
  virtual std::shared_ptr<CodeModule> LoadModule(std::span<const std::uint8_t> image) = 0;
};

class Runtime {
 public:
  // The installed run time; raises ModuleError when none is installed.
  static CodeRuntime& Current();
  static void SetCurrent(std::shared_ptr<CodeRuntime> runtime);
};

}  // namespace platform::runtime
