// The layout that a server's content and the app's cache share:
//
//   catalog.hash     the digest of the current catalog, on one line
//   files/<sha256>   catalogs and assets, each named by its digest
//
// A file never changes under its name, and the hash file is replaced in one step after the files
// that it leads to are in place, so a reader sees the old state or the new.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/content/digest.h"

namespace platform {

inline constexpr std::size_t kMaxHashFileSize = 256;

// `root` is a folder, a URL or a load path, without a slash at its end.
std::string HashFileAt(const std::string& root);
std::string FileAt(const std::string& root, const Digest& digest);

// Raises ContentError unless `text` is a digest with at most white space after it.
Digest ParseHashFile(std::string_view text);

// Each writes its file whole or not at all, and raises ContentError when it cannot.
void StoreFile(const std::filesystem::path& file, std::string_view bytes);
void StoreHashFile(const std::filesystem::path& root, const Digest& catalog);

}  // namespace platform
