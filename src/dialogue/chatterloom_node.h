// A dialogue node: one line and, optionally, the player's responses to it. The dialogue leaves it
// through the port "nextNode" or, with hasPlayerResponses, through that of the chosen response:
// entry i of playerResponses is served by the port "nextNode" + i.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialogue/custom_info.h"
#include "dialogue/flow_ports.h"
#include "dialogue/node_dialogue_option.h"
#include "platform/graph/node.h"

namespace Chatterloom {

class ChatterloomNode : public platform::graph::Node {
 public:
  // What GetValue holds.
  using NodeList = std::vector<std::shared_ptr<Node>>;

  CustomNodeInfo customNodeInfo;
  node_dialogue_option characterDialogue;
  bool hasPlayerResponses = false;
  std::vector<node_dialogue_option> playerResponses;
  // Editor state.
  bool showCharacterDialogue = false;

  // Appends a response with the text "", and its port.
  void AddPlayerResponse();
  // The responses behind the removed one move down together with their connections. Raises
  // ArgumentError when there is no such port, and ArgumentOutOfRangeError, with the port gone, when
  // there was a port but no response.
  void RemovePlayerResponse(int _index);
  void ClearPlayerResponses();

  // The node at the first connection of the port that the choice leaves through; null when there
  // is no such port or connection.
  std::shared_ptr<Node> GetNextNode(std::uint16_t _dialogueChoice = 0);

  // The nodes connected to the port, as a NodeList; no value when there are none.
  std::any GetValue(platform::graph::Port* port) override;
  // Between two dialogue nodes, the node of `to` takes the speaker of `from` unless it has one.
  void OnCreateConnection(platform::graph::Port* from, platform::graph::Port* to) override;

  static void Describe(platform::TypeBuilder<ChatterloomNode>& type);

 protected:
  void Init() override;
  std::span<const platform::graph::PortSettings> StaticPorts() const override { return FlowPorts(); }
  void AddImpliedPorts() override;

 private:
  static constexpr std::string_view dynamicNodePrefix = kNextNodePort;

  static std::string GetDynamicNodeName(int _index);
  void CreateDynamicPort(int _nodeNumber);
  int response_count() const noexcept { return static_cast<int>(playerResponses.size()); }
};

// `node` as a dialogue node; raises InvalidCastError, naming it, when it is of another kind.
std::shared_ptr<ChatterloomNode> AsDialogueNode(const std::shared_ptr<platform::graph::Node>& node);

}  // namespace Chatterloom
