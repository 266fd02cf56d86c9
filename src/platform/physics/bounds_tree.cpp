/*
 * Turns a flat list of items into a tree of wide nodes. AddNode fills a leaf, or has AddChildren
 * divide the items until each part fits one child, for which AddNode runs again. A node is stored
 * after its children, which leaves the root last, where a search starts.
 */
#include "platform/physics/bounds_tree.h"

#include <algorithm>

namespace platform::physics {

namespace {

int LongestAxis(const Bounds& bounds) {
  const Vector3 size = bounds.max - bounds.min;
  if (size.x >= size.y && size.x >= size.z) return 0;
  return size.y >= size.z ? 1 : 2;
}

}  // namespace

void BoundsTree::Node::Add(const Item& child) {
  for (int axis = 0; axis < 3; ++axis) {
    min[axis][count] = child.bounds.min[axis];
    max[axis][count] = child.bounds.max[axis];
  }
  children[count++] = child.id;
}

unsigned BoundsTree::Node::Overlapping(const Bounds& bounds) const {
  // A table, because a shift by the loop's counter keeps the loop from being vectorised.
  static constexpr unsigned kBits[kWidth] = {1, 2, 4, 8, 16, 32, 64, 128};
  unsigned hits = 0;
  for (std::size_t i = 0; i < kWidth; ++i) {
    const auto along = [&](int axis) {
      return unsigned{min[axis][i] <= bounds.max[axis]} & unsigned{bounds.min[axis] <= max[axis][i]};
    };
    // Negating 1 sets every bit, so a child's bit stays only when all three axes overlap.
    hits |= kBits[i] & -(along(0) & along(1) & along(2));
  }
  // Unused slots hold zeros and would match a box around the origin; with 3 children the mask is
  // 7.
  return hits & ((1u << count) - 1);
}

void BoundsTree::Clear() {
  items_.clear();
  nodes_.clear();
}

void BoundsTree::Build() {
  if (!items_.empty()) AddNode(items_);
}

Bounds BoundsTree::BoundsOf(std::span<const Item> items) {
  Bounds all = items.front().bounds;
  for (const Item& item : items) all = {glm::min(all.min, item.bounds.min), glm::max(all.max, item.bounds.max)};
  return all;
}

std::size_t BoundsTree::AddNode(std::span<Item> items) {
  Node node{.leaf = items.size() <= kWidth};
  if (node.leaf) {
    for (const Item& item : items) node.Add(item);
  } else {
    // A power of the width, so that the nodes below are full.
    std::size_t group_size = kWidth;
    while (group_size * kWidth < items.size()) group_size *= kWidth;
    // For 100 items group_size is 64: one child gets 64 items, the other 36.
    AddChildren(node, items, group_size);
  }
  nodes_.push_back(node);
  return nodes_.size() - 1;
}

void BoundsTree::AddChildren(Node& node, std::span<Item> items, std::size_t group_size) {
  const Bounds all = BoundsOf(items);
  // node is a local of the calling AddNode, so growing nodes_ here cannot move it.
  if (items.size() <= group_size) return node.Add({all, AddNode(items)});
  const std::size_t groups = (items.size() + group_size - 1) / group_size;
  // Whole groups, so only the last can be short: 36 items by 8 split into 16 and 20.
  const std::size_t half = groups / 2 * group_size;
  const int axis = LongestAxis(all);
  std::nth_element(items.begin(), items.begin() + half, items.end(),
                   [axis](const Item& a, const Item& b) { return a.bounds.min[axis] < b.bounds.min[axis]; });
  AddChildren(node, items.first(half), group_size);
  AddChildren(node, items.subspan(half), group_size);
}

}  // namespace platform::physics
