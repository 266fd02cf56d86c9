// An HTTPS server for what nginx will not do: it serves a folder, except for one path, whose answer
// the test writes byte by byte.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "support/certificates.h"
#include "support/loopback_port.h"

struct ssl_st;
struct ssl_ctx_st;

namespace tovra_test {

class ScriptedServer {
 public:
  class Client {
   public:
    explicit Client(ssl_st* tls) : tls_(tls) {}
    // False once the client has gone.
    bool Send(std::string_view bytes) const;
    void WaitUntilGone() const;

   private:
    ssl_st* tls_;
  };
  // Runs on the connection's thread; the connection is closed after it.
  using Script = std::function<void(const Client&)>;

  ScriptedServer(std::filesystem::path root, std::string scripted_path, Script script);
  // Waits for its clients to go.
  ~ScriptedServer();

  std::string url() const { return port_.url(); }
  std::string ca_bundle() const { return certificates_.ca_bundle(); }
  // Whether the scripted path has been asked for.
  bool reached() const noexcept { return reached_; }

  static std::string Head(std::size_t body_size);

 private:
  void Accept();
  void Serve(int socket);

  const std::filesystem::path root_;
  const std::string scripted_path_;
  const Script script_;
  std::atomic<bool> reached_{false};
  Certificates certificates_;
  LoopbackPort port_;
  std::unique_ptr<ssl_ctx_st, void (*)(ssl_ctx_st*)> context_;
  std::thread acceptor_;
};

}  // namespace tovra_test
