/*
 * Finds a module as <name>.so in the folder TOVRA_TEST_MODULE_DIR, and reads its bytes.
 */
#include "support/test_modules.h"

#include "platform/core/file.h"

namespace tovra_test {

std::filesystem::path TestModulePath(const std::string& name) {
  return std::filesystem::path(TOVRA_TEST_MODULE_DIR) / (name + ".so");
}

std::string TestModuleImage(const std::string& name) { return platform::ReadFile(TestModulePath(name)); }

}  // namespace tovra_test
