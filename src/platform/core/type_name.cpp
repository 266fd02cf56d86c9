#include "platform/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace platform {

std::string CppTypeName(std::type_index type) {
  int status = 0;
  const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                        std::free);
  return readable ? readable.get() : type.name();
}

}  // namespace platform
