// A dialogue graph asset, and the state of the dialogue that runs on it: the current node, the
// jumps whose detours are under way, and the speakers that stand in for the lines' own.
//
//   graph->InitializeGraph();
//   do Show(graph->GetCurrentDialogueLine());
//   while (graph->GoToNextNode(AskPlayer()));
//
// All users of one graph object share that state; Copy gives a graph with a fresh one.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "dialogue/chatterloom_node.h"
#include "dialogue/dialogue_line.h"
#include "dialogue/jump_node.h"
#include "dialogue/local_graph_context.h"
#include "platform/graph/graph.h"

namespace Chatterloom {

class ChatterloomGraph : public platform::graph::Graph {
 public:
  // The application's own object, so it is neither stored nor copied.
  std::shared_ptr<LocalGraphContext> localGraphContext;
  CustomGraphInfo customGraphInfo;

  ChatterloomGraph();

  // The node added to an empty graph becomes the root. Any other kind than a dialogue node then
  // raises InvalidCastError, and stays in the graph.
  std::shared_ptr<platform::graph::Node> AddNode(const platform::TypeInfo& type) override;
  using Graph::AddNode;

  // Also removes the node's incoming connections. Null clears the root and raises NullReferenceError.
  void SetRootNode(std::shared_ptr<ChatterloomNode> _node);
  std::shared_ptr<ChatterloomNode> GetRootNode() const { return root; }
  std::shared_ptr<ChatterloomNode> GetCurrentNode() const { return currNode; }

  // Goes back to the root. Jumps and overrides of an unfinished dialogue stay in force.
  void InitializeGraph() { currNode = root; }
  // While it is the most recent override and present, `_c` speaks every line.
  void AddOverrideCharacter(const platform::Ref<Character>& _c) { overrideCharacters.push_back(_c); }

  // Both raise NullReferenceError when there is no node; a destroyed node still gives its line.
  dialogue_line GetCurrentDialogueLine() const;
  static dialogue_line CreateDialogueLine(const std::shared_ptr<ChatterloomNode>& _node,
                                          const platform::Ref<Character>& _overrideCharacter,
                                          const std::shared_ptr<LocalGraphContext>& _glc);

  // One step by the index of the chosen response, into a detour or back from one where the graph
  // says so. False when nothing follows: the dialogue has ended and the current node stays.
  bool GoToNextNode(std::uint16_t _dialogueOption = 0);

  static void Describe(platform::TypeBuilder<ChatterloomGraph>& type);

 private:
  void RequireCurrentNode() const;
  // Both return the node to show: the node itself, or a jump's target.
  std::shared_ptr<ChatterloomNode> Enter(const std::shared_ptr<platform::graph::Node>& node);
  std::shared_ptr<ChatterloomNode> EnterDetour(const std::shared_ptr<JumpNode>& jump);
  bool ReturnFromDetour();
  platform::Ref<ChatterloomNode> StoredRoot() const;
  void RestoreRoot(const platform::Ref<ChatterloomNode>& node);

  // Shares rather than references, so that a node which is removed in mid-dialogue can still be
  // read. Nodes own nothing, so this makes no circle.
  std::shared_ptr<ChatterloomNode> currNode;
  std::shared_ptr<ChatterloomNode> root;
  std::vector<std::shared_ptr<JumpNode>> jumpStack;
  std::vector<platform::Ref<Character>> overrideCharacters;
};

}  // namespace Chatterloom
