#include "platform/pipeline/texture.h"

namespace platform {

std::shared_ptr<Texture> Texture::TakeTemporary(int width, int height, int depth_bits) {
  return std::make_shared<Texture>(PixelStore::Take({width, height, depth_bits}, TextureFilter::Bilinear));
}

const std::shared_ptr<PixelStore>& Texture::store() const {
  if (!store_) throw NullReferenceError("The texture '" + name() + "' is used after it has been returned.");
  return store_;
}

Picture Texture::Read() const { return Graphics::Device()->Read(store()->OnDevice()); }

}  // namespace platform
