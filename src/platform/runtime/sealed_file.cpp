#include "platform/runtime/sealed_file.h"

#include <fcntl.h>
#include <sys/mman.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace platform::runtime {

namespace {

[[noreturn]] void Fail(const char* step) { throw std::system_error(errno, std::generic_category(), step); }

}  // namespace

SealedFile::SealedFile(std::span<const std::uint8_t> content)
    : file_(memfd_create("tovra", MFD_CLOEXEC | MFD_ALLOW_SEALING)) {
  if (file_.number() < 0) Fail("creating an in-memory file");
  if (!file_.WriteAll({reinterpret_cast<const char*>(content.data()), content.size()}))
    Fail("writing an in-memory file");
  if (fcntl(file_.number(), F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_GROW | F_SEAL_SHRINK | F_SEAL_SEAL) != 0)
    Fail("sealing an in-memory file");
}

std::string SealedFile::Path() const {
  // With "self" left in the path, a debugger that follows it would open a descriptor of its own.
  return "/proc/" + std::filesystem::read_symlink("/proc/self").string() + "/fd/" + std::to_string(file_.number());
}

}  // namespace platform::runtime
