#include "platform/runtime/code_runtime.h"

#include "platform/core/errors.h"
#include "platform/core/service_slot.h"

namespace platform::runtime {

namespace {

ServiceSlot<CodeRuntime> g_runtime;

}  // namespace

std::string_view EnumName(HomologousImageMode mode) {
  switch (mode) {
    case HomologousImageMode::Consistent:
      return "Consistent";
    case HomologousImageMode::SuperSet:
      return "SuperSet";
  }
  return "?";
}

std::string_view EnumName(LoadImageErrorCode code) {
  switch (code) {
    case LoadImageErrorCode::OK:
      return "OK";
    case LoadImageErrorCode::BAD_IMAGE:
      return "BAD_IMAGE";
    case LoadImageErrorCode::NOT_IMPLEMENT:
      return "NOT_IMPLEMENT";
    case LoadImageErrorCode::AOT_ASSEMBLY_NOT_FIND:
      return "AOT_ASSEMBLY_NOT_FIND";
    case LoadImageErrorCode::HOMOLOGOUS_ONLY_SUPPORT_AOT_ASSEMBLY:
      return "HOMOLOGOUS_ONLY_SUPPORT_AOT_ASSEMBLY";
    case LoadImageErrorCode::HOMOLOGOUS_ASSEMBLY_HAS_LOADED:
      return "HOMOLOGOUS_ASSEMBLY_HAS_LOADED";
    case LoadImageErrorCode::INVALID_HOMOLOGOUS_MODE:
      return "INVALID_HOMOLOGOUS_MODE";
  }
  return "?";
}

MethodInfo::MethodInfo(std::string name, bool is_static, int parameter_count, Body body)
    : name_(std::move(name)), is_static_(is_static), parameter_count_(parameter_count), body_(std::move(body)) {}

std::any MethodInfo::Invoke(Object* target, const std::vector<std::any>& args) const {
  if (!is_static_ && target == nullptr)
    throw InvalidOperationError("Method '" + name_ + "' is not static, and no object was given to call it on.");
  if (static_cast<int>(args.size()) != parameter_count_)
    throw ArgumentError("Method '" + name_ + "' takes " + std::to_string(parameter_count_) + " arguments, " +
                        std::to_string(args.size()) + " given.");
  try {
    return body_(target, args);
  } catch (...) {
    throw InvocationError(name_, std::current_exception());
  }
}

Type::Type(std::string full_name, std::vector<MethodInfo> methods)
    : full_name_(std::move(full_name)), methods_(std::move(methods)) {}

const MethodInfo* Type::GetMethod(std::string_view name) const {
  const MethodInfo* found = nullptr;
  for (const auto& method : methods_) {
    if (method.name() != name) continue;
    if (found)
      throw AmbiguousMatchError("The type '" + full_name_ + "' has more than one public method named '" +
                                std::string(name) + "'.");
    found = &method;
  }
  return found;
}

Assembly::Assembly(std::string name, std::vector<Type> types) : name_(std::move(name)), types_(std::move(types)) {}

const Type* Assembly::GetType(std::string_view full_name) const {
  for (const auto& type : types_)
    if (type.full_name() == full_name) return &type;
  return nullptr;
}

CodeRuntime& Runtime::Current() {
  auto runtime = g_runtime.Get();
  if (!runtime) throw ModuleError("No code run time is installed: code modules cannot be loaded.");
  return *runtime;
}

void Runtime::SetCurrent(std::shared_ptr<CodeRuntime> runtime) { g_runtime.Set(std::move(runtime)); }

}  // namespace platform::runtime
