// A texture that can be drawn into, shown in a raw image and read back. Its memory is on loan from
// a pool, and goes back when the texture is returned or no longer owned. Main thread only.
//
//   auto texture = platform::Texture::TakeTemporary(540, 960, 0);
//   cmd.Blit(cameraTarget, *texture);
//   texture->Return();   // the blit can still be executed
#pragma once

#include <memory>

#include "platform/core/object.h"
#include "platform/pipeline/pixel_store.h"

namespace platform {

class Texture final : public Object {
 public:
  // Filtered bilinearly; what it holds at first is undefined. See PixelStore::Take for the limits.
  static std::shared_ptr<Texture> TakeTemporary(int width, int height, int depth_bits);
  explicit Texture(std::shared_ptr<PixelStore> store) : Object("Temporary texture"), store_(std::move(store)) {}

  // From here on the texture fails the presence test, and the members below raise NullReferenceError.
  void Return() { Destroy(); }

  const std::shared_ptr<PixelStore>& store() const;
  const TextureDescriptor& descriptor() const { return store()->descriptor(); }
  // Waits for the device, so it is for snapshots and not for every frame.
  Picture Read() const;

 private:
  void OnDestroyed() override { store_.reset(); }

  std::shared_ptr<PixelStore> store_;
};

}  // namespace platform
