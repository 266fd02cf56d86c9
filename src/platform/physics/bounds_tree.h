// Finds, among many bounds, those that overlap a given one. It divides by count and not by distance,
// so its size and depth depend only on the number of items, however large or far away they are.
//
//   tree.Clear();
//   tree.Add(bounds, 7);
//   tree.Build();
//   tree.ForEachOverlap(other, [](std::size_t id) { ... });
#pragma once

#include <bit>
#include <cstddef>
#include <span>
#include <vector>

#include "platform/physics/bounds.h"

namespace platform::physics {

class BoundsTree {
 public:
  // Keeps the memory, so that building the tree anew allocates nothing.
  void Clear();
  void Add(const Bounds& bounds, std::size_t id) { items_.push_back({bounds, id}); }
  void Build();

  template <class Visit>
  void ForEachOverlap(const Bounds& bounds, const Visit& visit) const {
    if (!nodes_.empty()) Search(nodes_.back(), bounds, visit);
  }

 private:
  // A search of a two-way tree spends its time on branches that the processor cannot predict. A wide
  // node's children are tested all at once instead, in a loop that compilers vectorise.
  static constexpr std::size_t kWidth = 8;

  struct Item {
    Bounds bounds;
    std::size_t id;
  };
  struct Node {
    // The children's bounds, by axis.
    float min[3][kWidth] = {};
    float max[3][kWidth] = {};
    // Items' ids in a leaf, otherwise places in nodes_.
    std::size_t children[kWidth] = {};
    unsigned count = 0;
    bool leaf = false;

    void Add(const Item& child);
    // One bit for each child that overlaps `bounds`.
    unsigned Overlapping(const Bounds& bounds) const;
  };

  template <class Visit>
  void Search(const Node& node, const Bounds& bounds, const Visit& visit) const {
    for (unsigned hits = node.Overlapping(bounds); hits != 0; hits &= hits - 1) {
      const std::size_t child = node.children[std::countr_zero(hits)];
      node.leaf ? visit(child) : Search(nodes_[child], bounds, visit);
    }
  }

  static Bounds BoundsOf(std::span<const Item> items);
  // Returns the place of the node that holds `items`.
  std::size_t AddNode(std::span<Item> items);
  // Divides `items` into groups of `group_size` neighbours, each a child of `node`.
  void AddChildren(Node& node, std::span<Item> items, std::size_t group_size);

  std::vector<Item> items_;
  // The root is the last.
  std::vector<Node> nodes_;
};

}  // namespace platform::physics
