// A certificate authority made for one test, and a server certificate that it has signed.
#pragma once

#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace tovra_test {

class Certificates {
 public:
  // `server_name` as in a certificate's alternative names: "IP:127.0.0.1", "DNS:cdn.example".
  explicit Certificates(const std::string& server_name = "IP:127.0.0.1");

  std::filesystem::path ca_bundle() const { return folder_.path() / "ca.pem"; }
  std::filesystem::path server_certificate() const { return folder_.path() / "server.pem"; }
  std::filesystem::path server_key() const { return folder_.path() / "server.key"; }

 private:
  TempFolder folder_;
};

}  // namespace tovra_test
