/*
 * Collects a file in one buffer of fixed capacity while followers hash it and, for a download,
 * write it to a partial file. Fetch tries the cache first and goes to the address when that raises
 * a ContentError. Bytes leave Fetch and ReadCached only after their digest has matched, and the
 * partial file gets its final name only after that. Stop sets a flag that the next piece notices,
 * and also wakes the HTTPS transfers.
 */
#include "platform/content/file_fetcher.h"

#include <sys/mman.h>

#include <memory>

#include "platform/content/buffer_follower.h"
#include "platform/content/content_folder.h"
#include "platform/core/errors.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Compares paths as text: with the folder /srv/c, the address /srv/c/files/../../x becomes ../x
// and is refused. An address with no relative form, such as a relative path against an absolute
// folder, gives an empty path and is refused too.
fs::path PathInside(const std::string& content_url, const std::string& address) {
  if (IsUrl(content_url) || IsUrl(address)) throw ContentError("only https:// addresses are allowed");
  const fs::path inside = fs::path(address).lexically_relative(content_url).lexically_normal();
  if (inside.empty() || *inside.begin() == "..")
    throw ContentError("it lies outside the content folder " + content_url);
  return content_url / inside;
}

// Touching a large buffer for the first time, small page by small page, takes longer than hashing it.
void PreferHugePages(std::string& buffer) {
  constexpr std::size_t kHugePageSize = 2 << 20;
  void* start = buffer.data();
  std::size_t size = buffer.capacity();
  // std::align moves start up to a 2 MiB boundary and yields null if no whole huge page is left.
  // Of 5 MiB from there, 4 MiB are advised. This is only a hint, so its failure costs nothing but
  // speed.
  if (std::align(kHugePageSize, kHugePageSize, start, size)) madvise(start, size - size % kHugePageSize, MADV_HUGEPAGE);
}

}  // namespace

// The bytes of one file while they arrive.
class FileFetcher::Body {
 public:
  Body(std::size_t max_size, const std::atomic<bool>& stopped) : max_size_(max_size), stopped_(stopped) {
    // Once and for all: other threads read the bytes while more arrive.
    bytes_.reserve(max_size);
    PreferHugePages(bytes_);
  }

  void operator()(std::string_view piece) {
    if (stopped_) throw OperationCanceledError();
    // Subtracting cannot wrap, because the size never passes the limit. With 200 of 256 bytes
    // held, a piece of 57 is refused. This also keeps the append within the reserved capacity, so
    // the bytes never move.
    if (piece.size() > max_size_ - bytes_.size())
      throw ContentError("it is longer than the " + std::to_string(max_size_) + " bytes that it may have");
    bytes_.append(piece);
    hashing_.Follow(bytes_);
  }

  std::string_view unchecked() const noexcept { return bytes_; }

  std::string TakeChecked(const Digest& expected) {
    // The hasher must have been given every byte before it is finished.
    hashing_.Finish(bytes_);
    const Digest actual = hasher_.Finish();
    if (actual != expected)
      throw ContentError("it fails the integrity check: expected SHA-256 " + expected.text() + ", got " +
                         actual.text() + " (" + std::to_string(bytes_.size()) + " bytes)");
    return std::move(bytes_);
  }

 private:
  const std::size_t max_size_;
  const std::atomic<bool>& stopped_;
  std::string bytes_;
  Hasher hasher_;
  // Declared last and so destroyed first, while the bytes and the hasher that it uses still exist.
  BufferFollower hashing_{[this](std::string_view slice) { hasher_.Add(slice); }};
};

FileFetcher::FileFetcher(ContentSettings settings) : settings_(std::move(settings)), https_(settings_.https) {}

std::string FileFetcher::Fetch(const std::string& address, const Digest& digest, std::size_t max_size) {
  try {
    return ReadCached(digest, max_size);
  } catch (const ContentError&) {
    // Missing or damaged: the download takes its place.
  }
  Body body(max_size, stopped_);
  PartialFile partial(settings_.cache_folder);
  // Destroyed before the partial file and the body, both of which it uses.
  BufferFollower writing([&](std::string_view slice) { partial.Append(slice); });
  Transfer(address, [&](std::string_view piece) {
    body(piece);
    // Follows the body's buffer, not the piece, so the body must have appended the piece first.
    writing.Follow(body.unchecked());
  });
  writing.Finish(body.unchecked());
  // Raises on a mismatch, and the partial file then removes itself. It also moves the buffer away,
  // so the writing has to be finished before.
  std::string bytes = body.TakeChecked(digest);
  partial.CommitAs(FileAt(settings_.cache_folder, digest));
  return bytes;
}

std::string FileFetcher::ReadCached(const Digest& digest, std::size_t max_size) {
  Body body(max_size, stopped_);
  ReadPieces(FileAt(settings_.cache_folder, digest), std::ref(body));
  return body.TakeChecked(digest);
}

Digest FileFetcher::FetchHashFile() {
  Body body(kMaxHashFileSize, stopped_);
  Transfer(HashFileAt(settings_.content_url), std::ref(body));
  // No digest is known for this file, as it is the one that supplies it; its length and form are
  // checked instead.
  return ParseHashFile(body.unchecked());
}

Digest FileFetcher::ReadCachedHashFile() {
  Body body(kMaxHashFileSize, stopped_);
  ReadPieces(HashFileAt(settings_.cache_folder), std::ref(body));
  return ParseHashFile(body.unchecked());
}

void FileFetcher::Stop() {
  stopped_ = true;
  https_.Stop();
}

void FileFetcher::Transfer(const std::string& address, const ByteSink& sink) {
  if (IsHttps(address))
    https_.Get(address, sink);
  else
    ReadPieces(PathInside(settings_.content_url, address), sink);
}

}  // namespace platform
