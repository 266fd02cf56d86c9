#include "support/https_server.h"

#include <chrono>
#include <fstream>
#include <stdexcept>

#include "platform/core/file.h"
#include "platform/core/text.h"
#include "support/process.h"

namespace tovra_test {

namespace {

// One process that keeps the test's user, with every path that nginx writes to in its own folder.
constexpr const char* kConfiguration = R"(
daemon off;
master_process off;
pid nginx.pid;
events {{}}
http {{
  client_body_temp_path temp;
  fastcgi_temp_path temp;
  proxy_temp_path temp;
  scgi_temp_path temp;
  uwsgi_temp_path temp;
  log_format requests '$connection $uri';
  access_log requests.log requests;
  server {{
    listen {0} ssl;
    ssl_protocols TLSv1.2 TLSv1.3;
    ssl_certificate "{1}";
    ssl_certificate_key "{2}";
    root "{3}";
    location = /ping {{ access_log off; return 204; }}
  }}
}}
)";

}  // namespace

HttpsServer::HttpsServer(const std::filesystem::path& root, const std::string& server_name)
    : certificates_(server_name),
      nginx_({"/usr/sbin/nginx", "-p", folder_.path(), "-c", folder_.Write("nginx.conf", Configuration(root))},
             folder_.path() / "nginx.out") {
  Ping();
}

std::vector<HttpsServer::Request> HttpsServer::TakeRequests() {
  Ping();
  const std::filesystem::path file = folder_.path() / "requests.log";
  std::vector<Request> requests;
  std::ifstream log(file);
  for (Request request; log >> request.connection >> request.path;) requests.push_back(request);
  std::filesystem::resize_file(file, 0);
  return requests;
}

std::string HttpsServer::Configuration(const std::filesystem::path& root) const {
  return platform::Format(kConfiguration, port_.address(), certificates_.server_certificate().string(),
                          certificates_.server_key().string(), std::filesystem::absolute(root).string());
}

void HttpsServer::Ping() const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Unverified, because some tests give the server a certificate for another name.
  while (RunProcess("curl", {"--fail", "--insecure", url() + "/ping"}).exit_code != 0)
    if (std::chrono::steady_clock::now() > deadline)
      throw std::runtime_error("nginx does not answer: " + platform::ReadFile(folder_.path() / "nginx.out"));
}

}  // namespace tovra_test
