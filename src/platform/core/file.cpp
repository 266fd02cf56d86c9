#include "platform/core/file.h"

#include <fstream>

#include "platform/core/errors.h"

namespace platform {

std::string ReadFile(const std::filesystem::path& file) {
  std::error_code error;
  // Fails for anything but a regular file, so a folder or a pipe is never opened.
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) throw DataError(file.string() + ": file not found");
  std::string content(size, '\0');
  std::ifstream in(file, std::ios::binary);
  if (!in.read(content.data(), static_cast<std::streamsize>(size))) throw DataError(file.string() + ": cannot be read");
  return content;
}

}  // namespace platform
