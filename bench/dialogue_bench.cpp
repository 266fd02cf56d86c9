// A step of a dialogue should cost little more than its texts do, and loading a graph must grow
// with its size and no faster.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "dialogue/chatterloom_manager.h"
#include "platform/core/text.h"
#include "platform/loop/frame_loop.h"
#include "platform/scene/scene_asset.h"
#include "platform/scene/world.h"
#include "ratio_report.h"
#include "support/asset_texts.h"

namespace {

using namespace Chatterloom;
using platform::Format;

// Compares stepping through a dialogue with plain string replacement on the same texts, and
// compares graph loading at two sizes. TextsOf and kReplacements feed both sides: the baseline
// uses them directly, while GraphText and SceneText turn them into JSON assets. AddFiles registers
// those under the names that the benchmarks load. The graph is a ring, so stepping can go on for
// as many iterations as the library asks.
constexpr int kNodes = 10000;
constexpr int kResponses = 3;

// The name placeholder, then the five entries of the map.
const std::vector<std::pair<std::string, std::string>> kReplacements = {
    {"{CharacterName}", "Ann"}, {"{Player}", "traveller"}, {"{Town}", "Reedwater"},
    {"{Item}", "lantern"},      {"{Coins}", "twelve"},     {"{Day}", "market day"}};

// A node's line and its responses.
using Texts = std::array<std::string, 1 + kResponses>;

// Element 0 is the node's line and the rest are its responses, in the order GraphText inserts
// them. The texts go into JSON unescaped, so they must hold no quotes or backslashes.
Texts TextsOf(int node) {
  return {"I am {CharacterName}. Welcome to {Town}, {Player}; this is house " + std::to_string(node) + ".",
          "Could I buy that {Item} for {Coins} coins?", "Thank you, {CharacterName}, I am only passing through.",
          "Which way is the harbour from here?"};
}

// A ring of nodes; every response leads to the next one.
std::string GraphText(int nodes) {
  // Entries are added with a leading comma, and substr(1) drops the first one. That needs at least
  // one node: substr(1) on an empty string throws.
  std::string objects, connections;
  for (int id = 1; id <= nodes; ++id) {
    const Texts texts = TextsOf(id);
    objects += Format(R"(,{{"id": {0}, "type": "Chatterloom.ChatterloomNode", "fields": {{
        "characterDialogue": {{"text": "{1}", "associatedCharacter": "Ann"}}, "hasPlayerResponses": true,
        "playerResponses": [{{"text": "{2}"}}, {{"text": "{3}"}}, {{"text": "{4}"}}]}}}})",
                      id, texts[0], texts[1], texts[2], texts[3]);
    // Ids start at 1. With 10000 nodes, node 1 leads to 1 % 10000 + 1 = 2 and node 10000 leads to
    // 0 + 1 = 1, which closes the ring.
    for (int i = 0; i < kResponses; ++i)
      connections += Format(R"(,{{"from": {0}, "output": "nextNode{1}", "to": {2}}})", id, i, id % nodes + 1);
  }
  return R"({"type": "Chatterloom.ChatterloomGraph", "fields": {"root": 1, "connections": [)" + connections.substr(1) +
         R"(]}, "objects": [)" + objects.substr(1) + "]}";
}

std::string SceneText() {
  std::string entries;
  // Starts at 1 because {CharacterName} isn't in the manager's map; its value is the displayName
  // of the character asset.
  for (std::size_t i = 1; i < kReplacements.size(); ++i)
    entries += Format(R"(,{{"key": "{0}", "value": "{1}"}})", kReplacements[i].first, kReplacements[i].second);
  return R"({"type": "Scene", "fields": {"objects": [{"components": [{"type": "Chatterloom.ChatterloomManager",
             "fields": {"dynamicTextReplacers": [)" +
         entries.substr(1) + "]}}]}]}}";
}

void AddFiles(tovra_test::AssetTexts& assets, int nodes) {
  assets.files = {{"Ann", R"({"type": "Chatterloom.Character", "fields": {"displayName": "Ann"}})"},
                  {"Graph", GraphText(nodes)},
                  {"Scene", SceneText()}};
}

void PlainCopyAndReplace(benchmark::State& state) {
  std::vector<Texts> nodes;
  for (int id = 1; id <= kNodes; ++id) nodes.push_back(TextsOf(id));
  std::size_t current = 0;
  for (auto _ : state) {
    // The copy is part of the measured work, since the replacements change it and the stored node
    // must keep its placeholders.
    Texts line = nodes[++current % kNodes];
    // Each of the four texts is searched for each of the six keys. A search resumes behind the
    // inserted value, so a value that contained its own key could not loop forever.
    for (std::string& text : line)
      for (const auto& [key, value] : kReplacements)
        for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
          text.replace(at, key.size(), value);
    benchmark::DoNotOptimize(line);
  }
}
BENCHMARK(PlainCopyAndReplace);

void GetNextDialogue(benchmark::State& state) {
  tovra_test::AssetTexts assets;
  AddFiles(assets, kNodes);
  platform::FrameLoop loop;
  platform::World world(loop);
  world.LoadScene(*assets.Load<platform::SceneAsset>("Scene"));
  const auto manager = world.FindComponents<ChatterloomManager>().front();
  const auto graph = assets.Load<ChatterloomGraph>("Graph");
  // Loading and the first line are outside the timed loop; the same line object is then passed to
  // each step.
  dialogue_line line = manager->StartDialogueEncounter(graph);
  std::size_t step = 0;
  for (auto _ : state) {
    // The choice runs 1, 2, 0, 1 and so on. Every response leads to the next node, so a false
    // result means the ring was built wrongly.
    if (!manager->GetNextDialogue(graph, line, ++step % kResponses)) state.SkipWithError("the ring has an end");
    benchmark::DoNotOptimize(line);
  }
}
BENCHMARK(GetNextDialogue);

void LoadAndRelease(benchmark::State& state) {
  tovra_test::AssetTexts assets;
  AddFiles(assets, static_cast<int>(state.range(0)));
  // The loaded graph isn't kept, and clearing the library puts its release inside the measured
  // round.
  const auto load_and_release = [&] {
    assets.Load("Graph");
    assets.library.Clear();
  };
  // Once untimed: the first touch of fresh memory would count for the large graph's few rounds only.
  load_and_release();
  for (auto _ : state) load_and_release();
}
BENCHMARK(LoadAndRelease)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // A step may cost twice the plain replacement. Ten times the nodes may take 15 times as long:
  // linear growth gives about 10, quadratic growth about 100.
  return tovra_bench::RunWithRatios(
      argc, argv,
      {{"GetNextDialogue", "PlainCopyAndReplace", 2}, {"LoadAndRelease/100000", "LoadAndRelease/10000", 15}});
}
