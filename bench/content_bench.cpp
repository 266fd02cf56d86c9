// Verified and cached delivery from nginx on loopback, against the command-line tools.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "platform/content/content_client.h"
#include "platform/content/content_folder.h"
#include "ratio_report.h"
#include "support/finish.h"
#include "support/published_content.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using tovra_test::Finish;

// Times a first-launch load through ContentClient against curl fetching the same files from the
// same HTTPS server. One Site, built on first use, publishes the assets and keeps their URLs.
// LoadLabel empties the cache, then drives a fresh client frame by frame, while the baselines
// start processes through Curl and Run. Benchmarks report the seconds they measured themselves, so
// preparation stays outside the figures. Memory growth and the longest frame collect in two
// globals, which main prints after the ratio table.
constexpr std::size_t kLargeSize = 64 << 20;
constexpr std::size_t kSmallSize = 16 << 10;
constexpr int kSmallCount = 200;

struct Site {
  tovra_test::PublishedContent content;
  // Built from content, so it must stay declared after it.
  tovra_test::HttpsServer server{content.server()};
  std::vector<std::string> large_urls;
  std::vector<std::string> small_urls;

  Site() {
    large_urls.push_back(Add("Large", kLargeSize, "Large"));
    for (int i = 0; i < kSmallCount; ++i) small_urls.push_back(Add("Small" + std::to_string(i), kSmallSize, "Small"));
    content.PublishAsBuiltIn();
  }

  std::string Add(const std::string& key, std::size_t size, const std::string& label) {
    // Default seed, so the bytes repeat from run to run. Being static, it moves on between calls,
    // which gives the small assets different contents and so different digests.
    static std::mt19937 random;
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    content.Add(key + ".bytes", bytes, {label});
    // Files are served under the digest of their bytes, so the URL is known without asking the
    // catalog.
    return platform::FileAt(server.url(), platform::Digest::Of(bytes));
  }
};

Site& TheSite() {
  static Site site;
  return site;
}

// Over all loads of the large asset.
double g_longest_frame_ms = 0;
// In multiples of the asset's size: growth of 96 MiB for the 64 MiB asset gives 1.5.
double g_growth = 0;

// The field includes its colon, as in "VmRSS:". The number after it is in kB units of 1024 bytes.
// A field that isn't found gives 0.
double MemoryBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string word; status >> word && word != field;) continue;
  double kibibytes = 0;
  status >> kibibytes;
  return kibibytes * 1024;
}

// Makes the process's peak memory its present one, and gives that.
double ResetPeakMemory() {
  // Free heap left by earlier loads would otherwise count as present memory and hide growth that
  // reuses it.
  malloc_trim(0);
  // Writing 5 resets VmHWM to the present resident size. The temporary stream closes at the end of
  // the statement, so the write is done before the size is read.
  std::ofstream("/proc/self/clear_refs") << "5";
  return MemoryBytes("VmRSS:");
}

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

struct LoadCost {
  double seconds = 0;
  double longest_frame_seconds = 0;
  double growth_bytes = 0;
};

// As at a first launch: a new client, no connection and an empty cache.
LoadCost LoadLabel(const std::string& label) {
  const Site& site = TheSite();
  fs::remove_all(site.content.cache());
  platform::FrameLoop loop;
  const double memory_before = ResetPeakMemory();
  const auto start = Clock::now();
  platform::ContentClient client(loop, site.content.Settings(site.server));
  const auto load = client.LoadAll(Finish(client.FindLocations({label})));
  LoadCost cost;
  while (!load.done()) {
    // The pause counts towards the load's seconds but not towards a frame's.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto frame_start = Clock::now();
    loop.RunFrame(0.001f);
    cost.longest_frame_seconds = std::max(cost.longest_frame_seconds, SecondsSince(frame_start));
  }
  load.Result();
  cost.seconds = SecondsSince(start);
  cost.growth_bytes = MemoryBytes("VmHWM:") - memory_before;
  return cost;
}

void Run(const std::string& program, const std::vector<std::string>& args) {
  const tovra_test::ProcessRun run = tovra_test::RunProcess(program, args);
  if (run.exit_code != 0) throw std::runtime_error(program + " failed: " + Describe(run));
}

// Saves the file of urls[i] as folder/i, so a single download is found under "0".
void Curl(std::vector<std::string> args, const std::vector<std::string>& urls, const fs::path& folder) {
  args.insert(args.end(), {"--silent", "--fail", "--cacert", TheSite().server.ca_bundle()});
  for (std::size_t i = 0; i < urls.size(); ++i) args.insert(args.end(), {"-o", folder / std::to_string(i), urls[i]});
  Run("curl", args);
}

void LargeAsset(benchmark::State& state) {
  for (auto _ : state) {
    const LoadCost cost = LoadLabel("Large");
    state.SetIterationTime(cost.seconds);
    g_longest_frame_ms = std::max(g_longest_frame_ms, cost.longest_frame_seconds * 1000);
    g_growth = std::max(g_growth, cost.growth_bytes / kLargeSize);
  }
}

// The digest is inside the timed span because the client's delivery is verified too.
void CurlThenDigest(benchmark::State& state) {
  const auto& urls = TheSite().large_urls;
  for (auto _ : state) {
    const tovra_test::TempFolder folder;
    const auto start = Clock::now();
    Curl({}, urls, folder.path());
    Run("openssl", {"dgst", "-sha256", folder.path() / "0"});
    state.SetIterationTime(SecondsSince(start));
  }
}

void SmallAssets(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(LoadLabel("Small").seconds);
}

void CurlParallel(benchmark::State& state) {
  const auto& urls = TheSite().small_urls;
  for (auto _ : state) {
    const tovra_test::TempFolder folder;
    const auto start = Clock::now();
    Curl({"--parallel"}, urls, folder.path());
    state.SetIterationTime(SecondsSince(start));
  }
}

BENCHMARK(LargeAsset)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CurlThenDigest)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SmallAssets)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CurlParallel)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // UseManualTime adds this suffix to the benchmark names. A ratio whose names don't match a
  // measured run is left out of the table.
  const std::string timing = "/manual_time";
  const int status = tovra_bench::RunWithRatios(argc, argv,
                                                {{"LargeAsset" + timing, "CurlThenDigest" + timing, 1.0},
                                                 {"SmallAssets" + timing, "CurlParallel" + timing, 1.5}});
  // Both figures stay 0 if a filter leaves LargeAsset out.
  std::printf("LargeAsset: longest frame %.2f ms (aim 4), process growth %.2fx the asset (aim 1.5)\n",
              g_longest_frame_ms, g_growth);
  return status;
}
