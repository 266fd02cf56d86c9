// Finds, among many bounds, those that overlap a given one. It halves by count and not by distance,
// so its size and depth depend only on the number of items, however large or far away they are.
//
//   tree.Clear();
//   tree.Add(bounds, 7);
//   tree.Build();
//   tree.ForEachOverlap(other, [](std::size_t id) { ... });
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/bounds.h"

namespace platform::physics {

class BoundsTree {
 public:
  // Keeps the memory, so that building the tree anew allocates nothing.
  void Clear();
  void Add(const Bounds& bounds, std::size_t id) { items_.push_back({bounds, static_cast<std::uint32_t>(id)}); }
  void Build();

  template <class Visit>
  void ForEachOverlap(const Bounds& bounds, Visit visit) const {
    for (std::size_t i = 0; i < nodes_.size();) {
      const Node& node = nodes_[i];
      if (!Overlap(node.bounds, bounds)) {
        i += node.size;
        continue;
      }
      if (node.size == 1) visit(node.id);
      ++i;
    }
  }

 private:
  struct Item {
    Bounds bounds;
    std::uint32_t id;
  };
  struct Node {
    Bounds bounds;
    std::uint32_t id;
    std::uint32_t size;
  };

  void AddNodes(std::span<Item> items);

  std::vector<Item> items_;
  std::vector<Node> nodes_;
};

}  // namespace platform::physics
