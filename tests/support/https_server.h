// nginx serving one folder over HTTPS on loopback, under a certificate authority of its own.
//
//   tovra_test::HttpsServer server(published_folder);
//   RunPlayer({app, "--set", "contentUrl=" + server.url(), "--set", "caBundle=" + server.ca_bundle()});
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/certificates.h"
#include "support/child_process.h"
#include "support/loopback_port.h"
#include "support/temp_folder.h"

namespace tovra_test {

class HttpsServer {
 public:
  struct Request {
    std::string path;
    // The same for requests that shared a connection.
    int connection = 0;
  };

  // `server_name` is the one in its certificate; see Certificates.
  explicit HttpsServer(const std::filesystem::path& root, const std::string& server_name = "IP:127.0.0.1");

  // "https://127.0.0.1:<port>".
  std::string url() const { return port_.url(); }
  std::string ca_bundle() const { return certificates_.ca_bundle(); }

  // The requests answered since the last call.
  std::vector<Request> TakeRequests();

 private:
  std::string Configuration(const std::filesystem::path& root) const;
  // Returns once nginx has answered, and so has logged every request that it answered before.
  void Ping() const;

  TempFolder folder_;
  Certificates certificates_;
  LoopbackPort port_;
  ChildProcess nginx_;
};

}  // namespace tovra_test
