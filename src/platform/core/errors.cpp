#include "platform/core/errors.h"

#include <typeinfo>

#include "platform/core/type_name.h"

namespace platform {

InvocationError::InvocationError(const std::string& method, std::exception_ptr inner)
    : Error("The method '" + method + "' failed."), inner_(std::move(inner)) {}

std::string DescribeError(const std::exception_ptr& error) {
  if (!error) return "no error";
  try {
    std::rethrow_exception(error);
  } catch (const InvocationError& e) {
    return CppTypeName(typeid(e)) + ": " + e.what() + " Cause: " + DescribeError(e.inner());
  } catch (const std::exception& e) {
    return CppTypeName(typeid(e)) + ": " + e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace platform
