// After the hand-over the loading screen is the logic's: it reports its own progress there, and
// takes the screen down when it is ready.
#include "bootstrap/main.h"
#include "bootstrap/version_data.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/loop/awaitables.h"
#include "steps.h"

using namespace platform;
using Tovra::Data::VersionData;

Task<> sample::FinishLoading() {
  constexpr int kReadingMilliseconds = 300;

  Main::Process("读取版本中..", 0.5f);
  Log::Info(Format("Sample logic: app {0}, content {1}", *VersionData::Local(), *VersionData::Remote()));
  co_await Delay(kReadingMilliseconds);

  Main::Process("准备就绪", 1);
  co_await Delay(kReadingMilliseconds);
  Main::Hide();
}
