// Where a brain takes its actions from, by name. The loaded logic may supply its own, and overrides
// the kinds of action that it has; the others read as neutral.
//
//   struct FullAhead : platform::kit::InputHandler {
//     platform::Vector2 ReadVector(std::string_view) override { return {0, 1}; }
//   };
//   brain->input_handler = std::make_shared<FullAhead>();
#pragma once

#include <string_view>

#include "platform/core/vector_math.h"

namespace platform::kit {

class InputHandler {
 public:
  virtual ~InputHandler() = default;

  virtual bool ReadOnOff(std::string_view /*action*/) { return false; }
  virtual float ReadNumber(std::string_view /*action*/) { return 0.f; }
  virtual Vector2 ReadVector(std::string_view /*action*/) { return Vector2(0.f); }
};

// Whether the value of a vector action counts as input.
inline bool IsDetected(const Vector2& value) { return SquaredLength(value) >= 1e-10f; }

}  // namespace platform::kit
