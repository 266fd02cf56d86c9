// A dialogue graph to build in a few lines, and what it says as text.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dialogue/chatterloom_graph.h"
#include "support/asset_texts.h"
#include "support/error_text.h"

namespace dialogue_test {

using namespace Chatterloom;
using platform::graph::Node;
using testing::ElementsAre;
using testing::HasSubstr;
using tovra_test::ErrorText;

// "Speaker: text [response] [response]"
inline std::string Show(const dialogue_line& line) {
  // empty() asks only whether a character is referred to, so one that was destroyed but still has
  // an owner keeps its prefix here.
  std::string shown = line.character.empty() ? "" : line.character.lock()->displayName.value_or("?") + ": ";
  shown += line.text.value_or("(absent)");
  if (line.HasPlayerResponses())
    for (const auto& response : *line.playerResponces) shown += " [" + response.value_or("(absent)") + "]";
  return shown;
}

// The lines from the root to the end, always by the first response.
inline std::vector<std::string> Play(ChatterloomGraph& graph) {
  // The root's line is taken before the first step, so the list is never empty. A graph whose
  // first responses run in a circle would never leave this loop.
  std::vector<std::string> lines;
  graph.InitializeGraph();
  do lines.push_back(Show(graph.GetCurrentDialogueLine()));
  while (graph.GoToNextNode());
  return lines;
}

class Script {
 public:
  // The asset with `name` as its key and its display name.
  std::shared_ptr<Character> Speaker(const std::string& name) {
    // The same name gives the same object again, so a test can call Speaker once more to compare
    // or destroy it. The name goes into the JSON unescaped and must not contain quotes or
    // backslashes.
    return assets.Load<Character>(name,
                                  R"({"type": "Chatterloom.Character", "fields": {"displayName": ")" + name + "\"}}");
  }

  std::shared_ptr<ChatterloomNode> Line(std::string text, const std::vector<std::string>& responses = {}) {
    auto node = graph->AddNode<ChatterloomNode>();
    node->characterDialogue.text = std::move(text);
    node->hasPlayerResponses = !responses.empty();
    for (const std::string& response : responses) {
      // AddPlayerResponse also makes the port that Link needs, nextNode0 for the first response;
      // appending to playerResponses alone would leave the response without one.
      node->AddPlayerResponse();
      node->playerResponses.back().text = response;
    }
    return node;
  }

  std::shared_ptr<JumpNode> Jump(const std::shared_ptr<ChatterloomNode>& target, const std::string& speaker = "") {
    auto jump = graph->AddNode<JumpNode>();
    jump->jumpNode = target;
    if (!speaker.empty()) jump->characterOverride = Speaker(speaker);
    return jump;
  }

  static void Link(const std::shared_ptr<Node>& from, const std::shared_ptr<Node>& to, const char* port = "nextNode") {
    // The earlier node makes the request, and a speaker is handed from the requesting side to the
    // other, so swapping the two would reverse that.
    from->RequirePort(port).Connect(to->RequirePort("previousNodes"));
  }

  // Returns the first.
  template <class First, class... Rest>
  static First Chain(First first, Rest... rest) {
    const std::vector<std::shared_ptr<Node>> nodes{first, rest...};
    for (std::size_t i = 1; i < nodes.size(); ++i) Link(nodes[i - 1], nodes[i]);
    return first;
  }

  std::string Current() const { return Show(graph->GetCurrentDialogueLine()); }

  tovra_test::AssetTexts assets;
  std::shared_ptr<ChatterloomGraph> graph = std::make_shared<ChatterloomGraph>();
  // graph must stay declared above start, because this initializer calls Line, which adds to graph
  // and so makes start its first node and root.
  std::shared_ptr<ChatterloomNode> start = Line("start");
};

class DialogueTest : public testing::Test, public Script {};

}  // namespace dialogue_test
