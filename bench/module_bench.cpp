// From a 1 MiB image in memory to a callable Run, against writing the image to a file and opening that.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/core/file.h"
#include "platform/runtime/native_code_runtime.h"
#include "ratio_report.h"
#include "support/temp_folder.h"
#include "support/test_modules.h"

namespace {

template <class Work>
double Microseconds(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Nothing is unloaded, and the dynamic loader slows as its list grows. So the two ways take turns,
// a fixed number of times.
void LoadImage(benchmark::State& state) {
  const std::string image = platform::ReadFile(TOVRA_LARGE_MODULE_PATH);
  const tovra_test::TempFolder folder;
  platform::runtime::NativeCodeRuntime runtime;
  std::vector<double> through_file;
  std::vector<double> from_memory;
  for (auto _ : state) {
    through_file.push_back(Microseconds([&] {
      const auto file = folder.Write(std::to_string(through_file.size()) + ".so", image);
      void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!library || !dlsym(library, "Run")) state.SkipWithError(dlerror());
    }));
    from_memory.push_back(Microseconds([&] {
      const auto module = runtime.LoadModule(tovra_test::ImageBytes(image));
      benchmark::DoNotOptimize(module->FindType("Tovra.UI.Launcher")->FindMethod("Run"));
    }));
  }
  state.counters["ImageThroughFile_us"] = Median(through_file);
  state.counters["ImageFromMemory_us"] = Median(from_memory);
}
BENCHMARK(LoadImage)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return tovra_bench::RunWithRatios(argc, argv, {{"ImageFromMemory_us", "ImageThroughFile_us", 1.3}});
}
