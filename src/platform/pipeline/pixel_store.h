// The memory behind a texture or a temporary target, and the pool that it comes from. A store is
// free again when the last share in it is dropped. Recorded commands hold shares too, so a store is
// never handed out under them, and a pass that raises cannot keep one. Main thread only.
#pragma once

#include <memory>

#include "platform/pipeline/device_object.h"

namespace platform {

class PixelStore {
 public:
  static constexpr int kMaxSide = 8192;

  // A free store of that kind, with whatever it held last, or else a new one. A side of less than
  // 1 pixel becomes 1; one of more than kMaxSide raises ArgumentOutOfRangeError.
  static std::shared_ptr<PixelStore> Take(TextureDescriptor descriptor, TextureFilter filter);

  const TextureDescriptor& descriptor() const noexcept { return descriptor_; }
  DeviceId OnDevice();

 private:
  PixelStore(const TextureDescriptor& descriptor, TextureFilter filter) : descriptor_(descriptor), filter_(filter) {}

  const TextureDescriptor descriptor_;
  const TextureFilter filter_;
  DeviceObject texture_;
};

}  // namespace platform
