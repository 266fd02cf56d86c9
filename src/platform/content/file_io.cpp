#include "platform/content/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "platform/core/errors.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kPieceSize = 128 << 10;
constexpr std::string_view kPartialPrefix = ".partial-";
// A younger file may belong to another process that is still writing it.
constexpr std::chrono::hours kAbandonedAfter{1};

[[noreturn]] void Raise(const char* action, const fs::path& path, int error = errno) {
  throw ContentError(std::string("cannot ") + action + " " + path.string() + ": " +
                     std::generic_category().message(error));
}

void MakeFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) Raise("make the folder", folder, error.value());
}

fs::path NewPartialPath(const fs::path& folder) {
  MakeFolder(folder);
  thread_local std::mt19937_64 random(std::random_device{}());
  return folder / (std::string(kPartialPrefix) + std::to_string(random()));
}

}  // namespace

void ReadPieces(const fs::path& file, const ByteSink& sink) {
  // Without O_NONBLOCK, opening a pipe would wait for a writer.
  const Descriptor in(open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat status {};
  if (in.number() < 0 || fstat(in.number(), &status) != 0) Raise("read", file);
  if (!S_ISREG(status.st_mode)) throw ContentError(file.string() + " is not a regular file");
  std::vector<char> piece(kPieceSize);
  while (const ssize_t count = read(in.number(), piece.data(), piece.size())) {
    if (count > 0)
      sink({piece.data(), static_cast<std::size_t>(count)});
    else if (errno != EINTR)
      Raise("read", file);
  }
}

// Not mkstemp, whose files only their owner can read: a web server must read published ones.
PartialFile::PartialFile(const fs::path& folder)
    : path_(NewPartialPath(folder)), file_(open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)) {
  if (file_.number() < 0) Raise("write in", folder);
}

PartialFile::~PartialFile() {
  if (!path_.empty()) unlink(path_.c_str());
}

void PartialFile::Append(std::string_view piece) {
  if (!file_.WriteAll(piece)) Raise("write", path_);
  // Sets the disk going without waiting for it, which leaves less for the flush.
  sync_file_range(file_.number(), 0, 0, SYNC_FILE_RANGE_WRITE);
}

void PartialFile::CommitAs(const fs::path& target) {
  MakeFolder(target.parent_path());
  if (fdatasync(file_.number()) != 0 || rename(path_.c_str(), target.c_str()) != 0) Raise("write", target);
  path_.clear();
}

void PartialFile::RemoveAbandoned(const fs::path& folder) {
  const auto limit = fs::file_time_type::clock::now() - kAbandonedAfter;
  std::error_code error, ignored;
  for (fs::directory_iterator file(folder, error), end; !error && file != end; file.increment(error))
    if (file->path().filename().string().starts_with(kPartialPrefix) && file->last_write_time(ignored) < limit)
      fs::remove(file->path(), ignored);
}

}  // namespace platform
