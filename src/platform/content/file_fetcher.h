// Brings files of the content into memory, checked against their digests: from the cache when it
// has them intact, and otherwise from their address and into the cache. Calls block, and several
// threads may make them at once. Errors are ContentErrors that give the reason; the caller knows
// what the file was for.
#pragma once

#include <atomic>
#include <string>

#include "platform/content/content_settings.h"
#include "platform/content/digest.h"
#include "platform/content/file_io.h"
#include "platform/content/https_transport.h"

namespace platform {

class FileFetcher {
 public:
  explicit FileFetcher(ContentSettings settings);

  const ContentSettings& settings() const noexcept { return settings_; }

  // A transfer is cut off, and fails, as soon as it exceeds `max_size`.
  std::string Fetch(const std::string& address, const Digest& digest, std::size_t max_size);
  // From the cache alone.
  std::string ReadCached(const Digest& digest, std::size_t max_size);

  // The catalog that a hash file names: the published one, which is never taken from the cache,
  // and the cache's own.
  Digest FetchHashFile();
  Digest ReadCachedHashFile();

  // Ends every call at once, now and later, with OperationCanceledError.
  void Stop();

 private:
  class Body;

  void Transfer(const std::string& address, const ByteSink& sink);

  const ContentSettings settings_;
  HttpsTransport https_;
  std::atomic<bool> stopped_{false};
};

}  // namespace platform
