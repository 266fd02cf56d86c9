// Fetches https:// addresses through libcurl. The server's certificate and host name are always
// checked, and no other scheme is followed, not even in a redirect. Get blocks; several threads may
// be in it at once, each on a connection that is kept for later calls.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/file_io.h"

namespace platform {

struct HttpsSettings {
  // The only authorities to trust, as a PEM file; none: the system's.
  std::optional<std::filesystem::path> ca_bundle = std::nullopt;
  std::chrono::seconds connect_timeout{15};
  // How long a transfer may go on with next to nothing arriving.
  std::chrono::seconds stall_timeout{30};
};

inline bool IsHttps(std::string_view address) { return address.starts_with("https://"); }
// Of any scheme, as opposed to a path.
inline bool IsUrl(std::string_view address) { return address.find("://") != address.npos; }

class HttpsTransport {
 public:
  explicit HttpsTransport(HttpsSettings settings);
  ~HttpsTransport();

  // Gives the body of a "200" answer to `sink`. Raises ContentError with the reason otherwise.
  void Get(const std::string& url, const ByteSink& sink);
  // Ends every Get at once, now and later, with OperationCanceledError.
  void Stop();

 private:
  class Connection;

  std::unique_ptr<Connection> TakeConnection();

  const HttpsSettings settings_;
  // Becomes readable at Stop and stays so.
  const Descriptor stop_event_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace platform
