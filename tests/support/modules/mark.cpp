#include "platform/core/log.h"
#include "support/test_modules.h"

namespace {

const struct Mark {
  Mark() { platform::Log::Info(tovra_test::kInitialiserMark); }
} mark;

}  // namespace
