/*
 * Makes a uniquely named folder below the system's temporary one, and deletes it on destruction.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace tovra_test {

TempFolder::TempFolder() {
  // mkdtemp replaces the X's in this very string, so afterwards it holds the real path.
  std::string pattern = (std::filesystem::temp_directory_path() / "tovra-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make the folder " + pattern);
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // The overload with an error code does not throw on a file system error, which a destructor must
  // not do.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempFolder::Write(const std::filesystem::path& relative, std::string_view content) const {
  const std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  // Flushes before the check, as a failed write may show only when the buffer is emptied.
  if (!(out << content).flush()) throw std::runtime_error("cannot write " + file.string());
  return file;
}

}  // namespace tovra_test
