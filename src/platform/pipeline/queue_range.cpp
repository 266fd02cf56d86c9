/*
 * Checks both bounds of a queue range against the allowed limits, but not against each other, so
 * 3000 to 2000 is accepted and simply contains nothing.
 */
#include "platform/pipeline/queue_range.h"

#include "platform/core/errors.h"
#include "platform/core/text.h"

namespace platform {

namespace {

int CheckedBound(int bound, std::string_view message) {
  if (bound >= QueueRange::kLowest && bound <= QueueRange::kHighest) return bound;
  throw ArgumentOutOfRangeError(Format(message, QueueRange::kLowest, QueueRange::kHighest));
}

}  // namespace

QueueRange::QueueRange(int lower, int upper)
    : lower_(CheckedBound(lower, "The lower bound must be at least {0} and at most {1}.")),
      upper_(CheckedBound(upper, "The upper bound must be at least {0} and at most {1}.")) {}

}  // namespace platform
