// Owns a file descriptor; a negative one stands for a call that failed.
#pragma once

#include <string_view>

namespace platform {

class Descriptor {
 public:
  explicit Descriptor(int number) noexcept : number_(number) {}
  ~Descriptor();
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int number() const noexcept { return number_; }

  // False, with the reason in errno, unless every byte was written.
  bool WriteAll(std::string_view bytes) const noexcept;
  // Gives up ownership, so that it stays open until the process ends.
  void LeaveOpen() noexcept { number_ = -1; }

 private:
  int number_;
};

}  // namespace platform
