#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/loop/awaitables.h"
#include "platform/runtime/module_table.h"

namespace {

struct Methods {
  static int WithResult() noexcept {
    platform::Log::Info("WithResult ran");
    return 1;
  }
  static void WithParameters(int, const std::string&) {}
  void OfAnInstance() const {}
  static platform::Task<> FailLater() {
    co_await platform::Delay(100);
    throw platform::DataError("failed after a pause");
  }
};

}  // namespace

TOVRA_CODE_MODULE("NoLauncher", CodeType("Test.Empty", {}),
                  CodeType("Test.Methods", {PublicMethod("WithResult", &Methods::WithResult),
                                            PublicMethod("WithParameters", &Methods::WithParameters),
                                            PublicMethod("OfAnInstance", &Methods::OfAnInstance),
                                            PublicMethod("FailLater", &Methods::FailLater)}));
