/*
 * Runs a TLS server on a loopback port. One thread accepts connections and gives each a thread of
 * its own, which reads a single request and answers it with the script or with a file below the
 * root. The accepting thread joins the others before it ends, so the destructor waits for scripts
 * still running, and a client that a script waits for has to be gone by then.
 */
#include "content/scripted_server.h"

#include <openssl/ssl.h>
#include <signal.h>
#include <sys/socket.h>

#include <sstream>
#include <vector>

#include "platform/core/file.h"

namespace tovra_test {

bool ScriptedServer::Client::Send(std::string_view bytes) const {
  return SSL_write(tls_, bytes.data(), static_cast<int>(bytes.size())) > 0;
}

void ScriptedServer::Client::WaitUntilGone() const {
  for (char byte; SSL_read(tls_, &byte, 1) > 0;) continue;
}

ScriptedServer::ScriptedServer(std::filesystem::path root, std::string scripted_path, Script script)
    : root_(std::move(root)),
      scripted_path_(std::move(scripted_path)),
      script_(std::move(script)),
      context_(SSL_CTX_new(TLS_server_method()), SSL_CTX_free) {
  // Writing to a connection the client has closed would otherwise end the whole test process;
  // ignored, it makes Send return false.
  signal(SIGPIPE, SIG_IGN);
  SSL_CTX_use_certificate_chain_file(context_.get(), certificates_.server_certificate().c_str());
  SSL_CTX_use_PrivateKey_file(context_.get(), certificates_.server_key().c_str(), SSL_FILETYPE_PEM);
  listen(port_.descriptor(), SOMAXCONN);
  acceptor_ = std::thread([this] { Accept(); });
}

ScriptedServer::~ScriptedServer() {
  // Makes the blocked accept4 fail, which ends the loop in Accept.
  shutdown(port_.descriptor(), SHUT_RDWR);
  acceptor_.join();
}

std::string ScriptedServer::Head(std::size_t body_size) {
  return "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " + std::to_string(body_size) + "\r\n\r\n";
}

void ScriptedServer::Accept() {
  std::vector<std::thread> connections;
  for (int socket; (socket = accept4(port_.descriptor(), nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
    connections.emplace_back([this, socket] { Serve(socket); });
  for (std::thread& connection : connections) connection.join();
}

void ScriptedServer::Serve(int socket) {
  const platform::Descriptor closer(socket);
  const std::unique_ptr<SSL, decltype(&SSL_free)> tls(SSL_new(context_.get()), SSL_free);
  SSL_set_fd(tls.get(), socket);
  if (SSL_accept(tls.get()) <= 0) return;
  std::string request;
  for (char byte; !request.ends_with("\r\n\r\n"); request += byte)
    if (SSL_read(tls.get(), &byte, 1) <= 0) return;
  std::string method, path;
  std::istringstream(request) >> method >> path;

  const Client client(tls.get());
  if (path == scripted_path_) {
    // Set before the script runs, because a script may block until the client leaves.
    reached_ = true;
    script_(client);
  } else {
    const std::string body = platform::ReadFile(root_.string() + path);
    client.Send(Head(body.size()) + body);
  }
}

}  // namespace tovra_test
