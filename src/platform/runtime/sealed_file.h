// A file that exists in memory only and that nobody can change, for handing checked bytes to code
// that wants a path. It goes when the object does.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform::runtime {

class SealedFile {
 public:
  // Raises std::system_error when the system refuses a step.
  explicit SealedFile(std::span<const std::uint8_t> content);
  ~SealedFile();
  SealedFile(const SealedFile&) = delete;
  SealedFile& operator=(const SealedFile&) = delete;

  // Made of the descriptor's number, so another file may get the same path once this one is gone.
  std::string Path() const;
  // Leaves the file open, and its path taken, until the process ends.
  void KeepForever() noexcept { keep_ = true; }

 private:
  SealedFile();

  int descriptor_;
  bool keep_ = false;
};

}  // namespace platform::runtime
