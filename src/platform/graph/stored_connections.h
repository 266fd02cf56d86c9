// A graph's connections as its file holds them: one list, each connection once, from the output to
// the input. The list's order is the connection order of every port.
//
//   [ { "from": 1, "to": 2 }, { "from": 2, "output": "reply0", "to": 3, "input": "in" } ]
//
// A port that is left out is the node's first static output, or input.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/graph/node.h"

namespace platform::graph {

class StoredConnections {
 public:
  static void Write(const ValueWriter& out, const Graph& graph);

  // Only takes note of the list: the nodes have their ports when all their fields have been read.
  void Read(const ValueReader& in);
  // Makes the connections, without running a hook. One that cannot be made fails the file.
  void Restore(const Graph& graph, const StoredFile& file) const;

 private:
  struct End {
    Ref<Node> node;
    std::optional<std::string> port;
  };
  struct Entry {
    End from;
    End to;
  };

  static Port* DefaultPort(const Node& node, Direction direction);
  static void WriteEnd(const ValueWriter& entry, std::string_view node_key, const Port& port);
  static End ReadEnd(const ValueReader& entry, std::string_view node_key, Direction direction);
  Port& Resolve(std::size_t index, Direction direction, const Graph& graph, const StoredFile& file) const;

  std::vector<Entry> entries_;
};

}  // namespace platform::graph
