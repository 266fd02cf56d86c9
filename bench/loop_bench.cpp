// Costs of the frame loop's waits and of tasks, each against a baseline of the same run.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <functional>
#include <vector>

#include "platform/loop/awaitables.h"
#include "platform/loop/task.h"
#include "ratio_report.h"

namespace {

// Baseline: a bare coroutine suspended and resumed by hand.
struct Bare {
  struct promise_type {
    Bare get_return_object() { return Bare{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    // The body doesn't start at the call; the first resume runs it up to its first co_await.
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept {}
  };
  // Not owned: Bare has no destructor, so whoever holds it must call destroy, once.
  std::coroutine_handle<promise_type> handle;
};

// Never returns, so a resume is always valid until the frame is destroyed. The counter must
// outlive the coroutine.
Bare BareLoop(long* counter) {
  for (;;) {
    ++*counter;
    co_await std::suspend_always{};
  }
}

constexpr int kTasks = 1000;

void BM_BareResume(benchmark::State& state) {
  std::vector<Bare> routines;
  // Sized up front and never resized, because the coroutines keep pointers to its elements.
  std::vector<long> counters(kTasks, 0);
  for (int i = 0; i < kTasks; ++i) routines.push_back(BareLoop(&counters[static_cast<std::size_t>(i)]));
  for (auto _ : state)
    for (auto& r : routines) r.handle.resume();
  for (auto& r : routines) r.handle.destroy();
  state.SetItemsProcessed(state.iterations() * kTasks);
}
BENCHMARK(BM_BareResume);

// The condition is always true, so a wait lasts only until the loop next tests it. The flag is
// read again after each wait and must outlive the task.
platform::Task<> ResumeEveryFrame(const bool* stop) {
  while (!*stop) co_await platform::WaitUntil([] { return true; });
}

// Each frame resumes every routine once from the frame loop's wait list.
void BM_LoopDispatch(benchmark::State& state) {
  platform::FrameLoop loop;
  bool stop = false;
  std::vector<platform::Task<>> tasks;
  for (int i = 0; i < kTasks; ++i) tasks.push_back(ResumeEveryFrame(&stop));
  for (auto _ : state) loop.RunFrame(0.016f);
  // One more frame lets the routines see the flag and return while it and the loop still exist.
  stop = true;
  loop.RunFrame(0.016f);
  state.SetItemsProcessed(state.iterations() * kTasks);
}
BENCHMARK(BM_LoopDispatch);

// Baseline for a task's life: the one allocation its frame needs.
void BM_AllocateFrame(benchmark::State& state) {
  for (auto _ : state) {
    void* p = ::operator new(96);
    // Keeps the compiler from removing the matching new and delete as a pair without effect.
    benchmark::DoNotOptimize(p);
    ::operator delete(p);
  }
}
BENCHMARK(BM_AllocateFrame);

platform::Task<int> Finishes(int v) { co_return v + 1; }

// Finishes awaits nothing, so its result is there without a frame loop. Feeding v back in makes
// each task depend on the one before.
void BM_TaskSpawnAndFinish(benchmark::State& state) {
  int v = 0;
  for (auto _ : state) {
    platform::Task<int> task = Finishes(v);
    v = task.Result();
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_TaskSpawnAndFinish);

// The values start at 1, which keeps the condition false; setting one to -1 fulfils it.
bool Condition(const int* values, int i) { return values[i] < 0; }

void BM_PlainConditionCalls(benchmark::State& state) {
  std::vector<int> values(kTasks, 1);
  for (auto _ : state) {
    int hits = 0;
    for (int i = 0; i < kTasks; ++i) {
      // Makes the compiler assume that the values may have changed, so it has to read them again
      // for each call instead of working out the sum once.
      benchmark::DoNotOptimize(values.data());
      hits += Condition(values.data(), i) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_PlainConditionCalls);

// The same conditions called through a type-erased callable, as a caller holding them would.
void BM_ErasedConditionCalls(benchmark::State& state) {
  std::vector<int> values(kTasks, 1);
  std::vector<std::function<bool()>> conditions;
  // The pointer is captured by value, so values must not be resized while the callables exist.
  for (int i = 0; i < kTasks; ++i) conditions.emplace_back([v = values.data(), i] { return Condition(v, i); });
  for (auto _ : state) {
    int hits = 0;
    for (const auto& condition : conditions) hits += condition() ? 1 : 0;
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_ErasedConditionCalls);

platform::Task<> WaitOn(const int* values, int i) {
  // Captures copies of the pointer and the index, not the values themselves, so the array must
  // outlive the wait.
  co_await platform::WaitUntil([=] { return Condition(values, i); });
}

void BM_FrameWithPendingWaits(benchmark::State& state) {
  platform::FrameLoop loop;
  std::vector<int> values(kTasks, 1);
  std::vector<platform::Task<>> tasks;
  for (int i = 0; i < kTasks; ++i) tasks.push_back(WaitOn(values.data(), i));
  // An untimed frame first, so that the timed ones see only waits that are already in place.
  loop.RunFrame(0.016f);
  for (auto _ : state) loop.RunFrame(0.016f);
  // The timed frames completed no wait. Now the conditions hold, and one last frame lets the
  // routines finish before their values go.
  for (auto& v : values) v = -1;
  loop.RunFrame(0.016f);
}
BENCHMARK(BM_FrameWithPendingWaits);

// The fixed cost of a frame without waits, for reading the other figures; it takes part in no
// ratio.
void BM_EmptyFrame(benchmark::State& state) {
  platform::FrameLoop loop;
  for (auto _ : state) loop.RunFrame(0.016f);
}
BENCHMARK(BM_EmptyFrame);

}  // namespace

int main(int argc, char** argv) {
  // Both sides of the dispatch and waiting ratios handle kTasks items per iteration, so these
  // compare cost per item. The pending waits are set against direct calls and against type-erased
  // ones.
  return tovra_bench::RunWithRatios(argc, argv,
                                    {{"BM_LoopDispatch", "BM_BareResume", 5.0},
                                     {"BM_TaskSpawnAndFinish", "BM_AllocateFrame", 5.0},
                                     {"BM_FrameWithPendingWaits", "BM_PlainConditionCalls", 3.0},
                                     {"BM_FrameWithPendingWaits", "BM_ErasedConditionCalls", 3.0}});
}
