// A free port of 127.0.0.1, held by a bound socket so that tests running side by side cannot race
// for it. The test may listen on that socket, or tell a server program to bind the port as well.
#pragma once

#include <string>

#include "platform/content/file_io.h"

namespace tovra_test {

class LoopbackPort {
 public:
  LoopbackPort();

  int descriptor() const noexcept { return socket_.number(); }
  // "127.0.0.1:<port>".
  const std::string& address() const noexcept { return address_; }
  std::string url() const { return "https://" + address_; }

 private:
  platform::Descriptor socket_;
  std::string address_;
};

}  // namespace tovra_test
