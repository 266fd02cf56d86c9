// Owns what the device holds for a texture, a mesh or a program. It is made when it is first drawn
// with, so that loading assets and scenes needs no driver.
#pragma once

#include <memory>

#include "platform/pipeline/graphics.h"

namespace platform {

class DeviceObject {
 public:
  DeviceObject() = default;
  DeviceObject(const DeviceObject&) = delete;
  DeviceObject& operator=(const DeviceObject&) = delete;
  ~DeviceObject() { Release(); }

  // Calls make(device) once for each device that is installed. Its result is kept even when it is
  // kNoDeviceId, so what cannot be made is not tried in every frame.
  template <class Make>
  DeviceId Get(const Make& make) {
    const std::shared_ptr<GraphicsDevice> device = Graphics::Device();
    if (device_.lock() != device) {
      Release();
      id_ = make(*device);
      device_ = device;
    }
    return id_;
  }

  void Release() noexcept {
    if (const auto device = device_.lock(); device && id_ != kNoDeviceId) device->Release(id_);
    device_.reset();
  }

 private:
  std::weak_ptr<GraphicsDevice> device_;
  DeviceId id_ = kNoDeviceId;
};

}  // namespace platform
