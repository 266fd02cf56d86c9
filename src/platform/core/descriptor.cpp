/*
 * Closes the descriptor it owns and writes whole buffers to it.
 */
#include "platform/core/descriptor.h"

#include <unistd.h>

#include <cerrno>

namespace platform {

Descriptor::~Descriptor() {
  if (number_ >= 0) close(number_);
}

bool Descriptor::WriteAll(std::string_view bytes) const noexcept {
  // If write takes 3 of 10 bytes, the next round offers the other 7. On failure errno still holds
  // the reason.
  while (!bytes.empty()) {
    const ssize_t count = write(number_, bytes.data(), bytes.size());
    if (count >= 0)
      bytes.remove_prefix(static_cast<std::size_t>(count));
    else if (errno != EINTR)
      return false;
  }
  return true;
}

}  // namespace platform
