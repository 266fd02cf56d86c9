#include "platform/runtime/code_runtime.h"

#include "platform/core/errors.h"
#include "platform/core/service_slot.h"

namespace platform::runtime {

namespace {

ServiceSlot<CodeRuntime> g_runtime;

}  // namespace

std::string_view EnumName(MetadataMode mode) {
  switch (mode) {
    case MetadataMode::Consistent:
      return "Consistent";
    case MetadataMode::SuperSet:
      return "SuperSet";
  }
  return "?";
}

std::string_view EnumName(RegistrationResult result) {
  switch (result) {
    case RegistrationResult::OK:
      return "OK";
    case RegistrationResult::BAD_IMAGE:
      return "BAD_IMAGE";
    case RegistrationResult::NOT_IMPLEMENT:
      return "NOT_IMPLEMENT";
    case RegistrationResult::AOT_ASSEMBLY_NOT_FIND:
      return "AOT_ASSEMBLY_NOT_FIND";
    case RegistrationResult::HOMOLOGOUS_ONLY_SUPPORT_AOT_ASSEMBLY:
      return "HOMOLOGOUS_ONLY_SUPPORT_AOT_ASSEMBLY";
    case RegistrationResult::HOMOLOGOUS_ASSEMBLY_HAS_LOADED:
      return "HOMOLOGOUS_ASSEMBLY_HAS_LOADED";
    case RegistrationResult::INVALID_HOMOLOGOUS_MODE:
      return "INVALID_HOMOLOGOUS_MODE";
  }
  return "?";
}

CodeRuntime& Runtime::Current() {
  auto runtime = g_runtime.Get();
  if (!runtime) throw ModuleError("No code run time is installed: code modules cannot be loaded.");
  return *runtime;
}

void Runtime::SetCurrent(std::shared_ptr<CodeRuntime> runtime) { g_runtime.Set(std::move(runtime)); }

}  // namespace platform::runtime
