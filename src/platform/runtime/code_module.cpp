#include "platform/runtime/code_module.h"

#include "platform/core/errors.h"
#include "platform/core/text.h"

namespace platform::runtime {

CodeMethod::CodeMethod(std::string name, bool is_static, int parameter_count, std::function<void()> body)
    : name_(std::move(name)), is_static_(is_static), parameter_count_(parameter_count), body_(std::move(body)) {}

void CodeMethod::Invoke() const {
  if (!is_static_)
    throw InvalidOperationError(Format("The method '{0}' is not static: it needs an object to be called on.", name_));
  if (parameter_count_ != 0)
    throw ArgumentError(Format("The method '{0}' needs arguments ({1}), and none are given.", name_, parameter_count_));
  try {
    body_();
  } catch (...) {
    throw InvocationError(name_, std::current_exception());
  }
}

CodeType::CodeType(std::string full_name, std::vector<CodeMethod> methods)
    : full_name_(std::move(full_name)), methods_(std::move(methods)) {}

const CodeMethod* CodeType::FindMethod(std::string_view name) const {
  const CodeMethod* found = nullptr;
  for (const auto& method : methods_) {
    if (method.name() != name) continue;
    if (found)
      throw AmbiguousMatchError(
          Format("The type '{0}' has more than one public method named '{1}'.", full_name_, name));
    found = &method;
  }
  return found;
}

CodeModule::CodeModule(std::string name, std::vector<CodeType> types)
    : name_(std::move(name)), types_(std::move(types)) {}

const CodeType* CodeModule::FindType(std::string_view full_name) const {
  for (const auto& type : types_)
    if (type.full_name() == full_name) return &type;
  return nullptr;
}

}  // namespace platform::runtime
