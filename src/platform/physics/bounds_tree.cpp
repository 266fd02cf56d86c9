#include "platform/physics/bounds_tree.h"

#include <algorithm>

namespace platform::physics {

void BoundsTree::Clear() {
  items_.clear();
  nodes_.clear();
}

void BoundsTree::Build() {
  if (!items_.empty()) AddNodes(items_);
}

void BoundsTree::AddNodes(std::span<Item> items) {
  Bounds all = items.front().bounds;
  for (const Item& item : items) all = Enclose(all, item.bounds);
  nodes_.push_back({all, items.front().id, static_cast<std::uint32_t>(2 * items.size() - 1)});
  if (items.size() == 1) return;
  const Vector3 size = all.max - all.min;
  const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
  const std::size_t half = items.size() / 2;
  std::nth_element(items.begin(), items.begin() + half, items.end(),
                   [axis](const Item& a, const Item& b) { return a.bounds.min[axis] < b.bounds.min[axis]; });
  AddNodes(items.first(half));
  AddNodes(items.subspan(half));
}

}  // namespace platform::physics
