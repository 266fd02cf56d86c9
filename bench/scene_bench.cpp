// Loading and tearing down a scene must grow with its size and no faster.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/loop/frame_loop.h"
#include "platform/scene/world.h"
#include "ratio_report.h"
#include "support/temp_folder.h"

namespace {

// Every other object is a child of the first, so the world's list and one child list are both long.
void LoadAndTearDown(benchmark::State& state) {
  std::string text = R"({"objects": [{"id": 0})";
  for (int id = 1; id < state.range(0); ++id)
    text += R"(, {"id": )" + std::to_string(id) + R"(, "position": [1, 2, 3], "parent": )" + (id % 2 ? "0" : "null") +
            R"(, "components": [{"type": "UI.Text", "fields": {"text": "label"}}]})";
  const tovra_test::TempFolder folder;
  const auto file = folder.Write("Scene.json", text + "]}");
  platform::FrameLoop loop;
  for (auto _ : state) {
    platform::World world(loop);
    world.LoadScene(file);
  }
}
BENCHMARK(LoadAndTearDown)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return tovra_bench::RunWithRatios(argc, argv, {{"LoadAndTearDown/100000", "LoadAndTearDown/10000", 15}});
}
