// Render queues order what is drawn: each material names one, and a lower queue is drawn earlier.
#pragma once

#include <cstdint>

namespace platform {

enum class QueueKind : std::int32_t { Opaque = 0, Transparent = 1 };

// Both bounds are inclusive; with the lower above the upper, the range holds nothing.
class QueueRange {
 public:
  static constexpr int kLowest = 0;
  static constexpr int kFirstTransparent = 3000;
  static constexpr int kHighest = 5000;

  // Raises ArgumentOutOfRangeError for a bound outside kLowest to kHighest, the lower one first.
  QueueRange(int lower, int upper);

  bool Contains(int queue) const noexcept { return lower_ <= queue && queue <= upper_; }

 private:
  int lower_;
  int upper_;
};

}  // namespace platform
