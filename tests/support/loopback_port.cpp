#include "support/loopback_port.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>
#include <stdexcept>

namespace tovra_test {

namespace {

// A proxy that the machine's environment names could not reach this port. Set before any thread runs.
[[maybe_unused]] const int kProxyBypassed = setenv("no_proxy", "127.0.0.1", 1);

}  // namespace

LoopbackPort::LoopbackPort() : socket_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  sockaddr_in bound{};
  bound.sin_family = AF_INET;
  bound.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  auto* generic = reinterpret_cast<sockaddr*>(&bound);
  socklen_t size = sizeof bound;
  const int shared = 1;
  if (setsockopt(descriptor(), SOL_SOCKET, SO_REUSEADDR, &shared, sizeof shared) != 0 ||
      bind(descriptor(), generic, size) != 0 || getsockname(descriptor(), generic, &size) != 0)
    throw std::runtime_error("cannot reserve a loopback port");
  address_ = "127.0.0.1:" + std::to_string(ntohs(bound.sin_port));
}

}  // namespace tovra_test
