// Any bytes give a result code, never an error, and an image is accepted only once.
#include <cstdint>
#include <cstdlib>

#include "json_mutator.h"
#include "platform/runtime/native_code_runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace platform::runtime;
  NativeCodeRuntime runtime;
  runtime.RegisterMetadata({data, size}, MetadataMode::SuperSet);
  if (runtime.RegisterMetadata({data, size}, MetadataMode::SuperSet) == RegistrationResult::OK) std::abort();
  return 0;
}
