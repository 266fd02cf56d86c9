// From a 1 MiB image in memory to a callable Run, against writing the image to a file and opening that.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <string>

#include "platform/core/file.h"
#include "platform/runtime/native_code_runtime.h"
#include "ratio_report.h"
#include "support/temp_folder.h"
#include "support/test_modules.h"

namespace {

// Neither side unloads, so the count is fixed: every load keeps its memory.
constexpr int kLoads = 300;

void WriteAndOpenFile(benchmark::State& state) {
  const std::string image = platform::ReadFile(TOVRA_LARGE_MODULE_PATH);
  const tovra_test::TempFolder folder;
  int count = 0;
  for (auto _ : state) {
    const auto file = folder.Write(std::to_string(count++) + ".so", image);
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library || !dlsym(library, "Run")) state.SkipWithError(dlerror());
  }
}
BENCHMARK(WriteAndOpenFile)->Iterations(kLoads)->Unit(benchmark::kMicrosecond);

void LoadModule(benchmark::State& state) {
  const std::string image = platform::ReadFile(TOVRA_LARGE_MODULE_PATH);
  platform::runtime::NativeCodeRuntime runtime;
  for (auto _ : state) {
    const auto module = runtime.LoadModule(tovra_test::ImageBytes(image));
    benchmark::DoNotOptimize(module->FindType("Tovra.UI.Launcher")->FindMethod("Run"));
  }
}
BENCHMARK(LoadModule)->Iterations(kLoads)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  const std::string loads = "/iterations:" + std::to_string(kLoads);
  return tovra_bench::RunWithRatios(argc, argv, {{"LoadModule" + loads, "WriteAndOpenFile" + loads, 1.3}});
}
