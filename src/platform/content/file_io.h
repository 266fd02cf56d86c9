// Reading and writing files piece by piece, for content too large to be copied about. Errors are
// ContentErrors that name the path and the system's reason.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/core/descriptor.h"

namespace platform {

// Takes the next piece of a file or a body; ends the transfer by raising.
using ByteSink = std::function<void(std::string_view piece)>;

// Refuses anything but a regular file.
void ReadPieces(const std::filesystem::path& file, const ByteSink& sink);

// A file that appears under its name whole or not at all, however the process ends.
class PartialFile {
 public:
  // Makes `folder` if need be, and an empty file with a name of its own in it.
  explicit PartialFile(const std::filesystem::path& folder);
  // Removes the file unless it has been committed.
  ~PartialFile();

  void Append(std::string_view piece);
  // Flushes the file to the disk and renames it; `target` is on the same file system.
  void CommitAs(const std::filesystem::path& target);

  // Removes what killed processes left in `folder`.
  static void RemoveAbandoned(const std::filesystem::path& folder);

 private:
  // Empty once committed.
  std::filesystem::path path_;
  Descriptor file_;
};

}  // namespace platform
