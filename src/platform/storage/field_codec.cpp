#include "platform/storage/field_codec.h"

#include <cmath>

namespace platform {

void FieldCodec<Quaternion>::Read(const ValueReader& in, Quaternion& value) {
  Vector4 stored;
  ReadValue(in, stored);
  // In double precision, where the square of no float overflows.
  const glm::dvec4 wide(stored);
  const double length = glm::length(wide);
  if (length < 1e-6) in.Fail("a rotation cannot have length 0; no rotation is [1, 0, 0, 0]");
  // One that is of length 1 within rounding stays as it is, so that it is written back unchanged.
  if (std::abs(length - 1) > 1e-6) stored = Vector4(wide / length);
  value = Quaternion(stored[0], stored[1], stored[2], stored[3]);
}

void FieldCodec<Quaternion>::Write(const ValueWriter& out, const Quaternion& value) {
  WriteValue(out, Vector4(value.w, value.x, value.y, value.z));
}

}  // namespace platform
