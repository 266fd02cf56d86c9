// An asset whose content is any bytes; module images travel as text assets.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/assets/asset.h"

namespace platform {

class TextAsset : public Asset {
 public:
  TextAsset(std::string name, std::string content) : Asset(std::move(name)), content_(std::move(content)) {}

  // The complete content; it never changes, so a worker thread may read it.
  std::span<const std::uint8_t> bytes() const noexcept {
    return {reinterpret_cast<const std::uint8_t*>(content_.data()), content_.size()};
  }
  const std::string& text() const noexcept { return content_; }

  static void Describe(TypeBuilder<TextAsset>&) {}

 private:
  const std::string content_;
};

}  // namespace platform
