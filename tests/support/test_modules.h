// The real code modules that the build makes for tests, by name (sources in support/modules).
//
//   launcher_v1, launcher_v2   Run logs "Launcher version <n>, run <count>" and quits with 0; the
//                              same source, so the two have every symbol name in common
//   marking                    a static initialiser logs kInitialiserMark; Run quits with 0
//   no_launcher                no launcher type, but one with a method of every kind
//   raising_run                Run raises an error of a type that only the module knows
//   raising_initialiser        a static initialiser raises, after another has registered a type
//   no_table, other_version    refused; their static initialisers would log kInitialiserMark
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace tovra_test {

inline constexpr char kInitialiserMark[] = "A static initialiser of the module has run.";

std::filesystem::path TestModulePath(const std::string& name);
std::string TestModuleImage(const std::string& name);

// An image as the run time takes it.
inline std::span<const std::uint8_t> ImageBytes(const std::string& image) {
  return {reinterpret_cast<const std::uint8_t*>(image.data()), image.size()};
}

}  // namespace tovra_test
