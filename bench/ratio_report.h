// Runs the registered benchmarks and prints each measured one as a ratio against a baseline
// measured in the same run, so figures compare across machines.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tovra_bench {

struct Ratio {
  std::string measured;
  std::string baseline;
  double aim;  // the ratio we aim to stay at or under
};

class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs)
      if (run.run_type == Run::RT_Iteration) ns_[run.benchmark_name()] = run.GetAdjustedRealTime();
    // A benchmark that times both sides itself reports them as counters.
    for (const auto& run : runs)
      for (const auto& [name, counter] : run.counters) ns_[name] = counter.value;
    ConsoleReporter::ReportRuns(runs);
  }
  const std::map<std::string, double>& ns() const { return ns_; }

 private:
  std::map<std::string, double> ns_;
};

inline int RunWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("\n%-44s %-34s %10s %8s\n", "measured", "baseline", "ratio", "aim");
  for (const auto& r : ratios) {
    auto m = reporter.ns().find(r.measured);
    auto b = reporter.ns().find(r.baseline);
    if (m == reporter.ns().end() || b == reporter.ns().end() || b->second <= 0) continue;
    const double ratio = m->second / b->second;
    std::printf("%-44s %-34s %9.2fx %7.2fx %s\n", r.measured.c_str(), r.baseline.c_str(), ratio, r.aim,
                ratio <= r.aim ? "" : "(over aim)");
  }
  return 0;
}

}  // namespace tovra_bench
