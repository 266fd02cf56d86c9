#include "platform/runtime/sealed_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace platform::runtime {

namespace {

[[noreturn]] void Fail(const char* step) { throw std::system_error(errno, std::generic_category(), step); }

}  // namespace

SealedFile::SealedFile() : descriptor_(memfd_create("tovra", MFD_CLOEXEC | MFD_ALLOW_SEALING)) {
  if (descriptor_ < 0) Fail("creating an in-memory file");
}

// Delegates, so that the destructor closes the file when a later step fails.
SealedFile::SealedFile(std::span<const std::uint8_t> content) : SealedFile() {
  while (!content.empty()) {
    const ssize_t written = write(descriptor_, content.data(), content.size());
    if (written >= 0)
      content = content.subspan(static_cast<std::size_t>(written));
    else if (errno != EINTR)
      Fail("writing an in-memory file");
  }
  if (fcntl(descriptor_, F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_GROW | F_SEAL_SHRINK | F_SEAL_SEAL) != 0)
    Fail("sealing an in-memory file");
}

SealedFile::~SealedFile() {
  if (!keep_) close(descriptor_);
}

std::string SealedFile::Path() const {
  // With "self" left in the path, a debugger that follows it would open a descriptor of its own.
  return "/proc/" + std::filesystem::read_symlink("/proc/self").string() + "/fd/" + std::to_string(descriptor_);
}

}  // namespace platform::runtime
