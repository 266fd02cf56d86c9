#include "platform/content/content_folder.h"

#include "platform/content/file_io.h"
#include "platform/core/errors.h"

namespace platform {

std::string HashFileAt(const std::string& root) { return root + "/catalog.hash"; }

std::string FileAt(const std::string& root, const Digest& digest) { return root + "/files/" + digest.text(); }

Digest ParseHashFile(std::string_view text) {
  const auto digest = Digest::Parse(text.substr(0, text.find_last_not_of(" \r\n") + 1));
  if (!digest) throw ContentError("it does not hold a SHA-256 digest");
  return *digest;
}

void StoreFile(const std::filesystem::path& file, std::string_view bytes) {
  const std::filesystem::path target = std::filesystem::absolute(file);
  PartialFile partial(target.parent_path());
  partial.Append(bytes);
  partial.CommitAs(target);
}

void StoreHashFile(const std::filesystem::path& root, const Digest& catalog) {
  StoreFile(HashFileAt(root), catalog.text() + "\n");
}

}  // namespace platform
