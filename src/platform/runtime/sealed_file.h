// A file that exists in memory only and that nobody can change, for handing checked bytes to code
// that wants a path. It goes when the object does.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/core/descriptor.h"

namespace platform::runtime {

class SealedFile {
 public:
  // Raises std::system_error when the system refuses a step.
  explicit SealedFile(std::span<const std::uint8_t> content);

  // Made of the descriptor's number, so another file may get the same path once this one is gone.
  std::string Path() const;
  // Leaves the file open, and its path taken, until the process ends.
  void KeepForever() noexcept { file_.LeaveOpen(); }

 private:
  Descriptor file_;
};

}  // namespace platform::runtime
