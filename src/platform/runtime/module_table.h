// The one header through which a code module shows itself to the host: the table of its types and
// their public methods. One source file of the module declares it, outside any namespace:
//
//   TOVRA_CODE_MODULE("SampleLogic", CodeType("Tovra.UI.Launcher", {PublicMethod("Run", &Launcher::Run)}));
//
// Build the module with tovra_add_code_module (cmake/code_module.cmake); see docs/code-modules.md.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/loop/task.h"
#include "platform/runtime/code_module.h"

namespace platform::runtime {

// A module has the host's headers compiled into it. Raise this with every released change that a
// module built earlier would not survive: to the table below, or to the layout of a host class.
inline constexpr std::uint32_t kModuleInterfaceVersion = 1;

inline constexpr char kModuleTableSymbol[] = "tovra_module_table";

using StaticInitialiser = void (*)();

// Constant data, so that the host can read it before it runs any code of the module.
struct ModuleTable {
  // First in every version: the rest is read only when this matches.
  std::uint32_t interface_version;
  const char* name;
  const StaticInitialiser* initialisers_begin;
  const StaticInitialiser* initialisers_end;
  std::vector<CodeType> (*list_types)();
};

// A static method. Its result is dropped; a Task<> goes on by itself, and an error that ends it is
// logged as unhandled.
template <class Result, class... Parameters>
CodeMethod PublicMethod(std::string name, Result (*method)(Parameters...)) {
  return CodeMethod(std::move(name), true, sizeof...(Parameters), [=] {
    if constexpr (sizeof...(Parameters) == 0) {
      if constexpr (std::is_same_v<Result, Task<>>)
        Forget(method());
      else
        static_cast<void>(method());
    }
  });
}

// An instance method: it can be found, but the host never has an object to call it on.
template <class Class, class Signature>
CodeMethod PublicMethod(std::string name, Signature Class::*) {
  static_assert(std::is_function_v<Signature>, "The table lists methods, not fields.");
  return CodeMethod(std::move(name), false, 0, nullptr);
}

}  // namespace platform::runtime

// Defined in each module by cmake/code_module.ld.
extern "C" {
[[gnu::visibility("hidden")]] extern const platform::runtime::StaticInitialiser tovra_initialisers_begin[];
[[gnu::visibility("hidden")]] extern const platform::runtime::StaticInitialiser tovra_initialisers_end[];
}

#define TOVRA_CODE_MODULE(name, ...)                                                                           \
  extern "C" constinit const ::platform::runtime::ModuleTable tovra_module_table {                             \
    ::platform::runtime::kModuleInterfaceVersion, name, tovra_initialisers_begin, tovra_initialisers_end, [] { \
      using ::platform::runtime::CodeType;                                                                     \
      using ::platform::runtime::PublicMethod;                                                                 \
      return std::vector<CodeType>{__VA_ARGS__};                                                               \
    }                                                                                                          \
  }
