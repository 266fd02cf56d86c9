#include "platform/core/errors.h"

#include <cxxabi.h>

#include <memory>
#include <typeinfo>

namespace platform {

InvocationError::InvocationError(std::exception_ptr inner)
    : Error("Exception has been thrown by the target of an invocation."), inner_(std::move(inner)) {}

namespace {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace

std::string DescribeError(const std::exception_ptr& error) {
  if (!error) return "no error";
  try {
    std::rethrow_exception(error);
  } catch (const InvocationError& e) {
    std::string text = TypeName(typeid(e)) + ": " + e.what();
    if (e.inner()) text += " ---> " + DescribeError(e.inner());
    return text;
  } catch (const std::exception& e) {
    return TypeName(typeid(e)) + ": " + e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace platform
