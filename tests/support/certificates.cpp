/*
 * Runs the openssl program to make a short-lived authority and a server certificate signed by it,
 * all inside the object's temporary folder.
 */
#include "support/certificates.h"

#include <stdexcept>
#include <vector>

#include "support/process.h"

namespace tovra_test {

namespace {

void MakeCertificate(const std::filesystem::path& certificate, const std::filesystem::path& key,
                     std::vector<std::string> args) {
  // The common options go in front of the caller's. With -noenc the key is written without a
  // passphrase, so nothing prompts for one.
  args.insert(args.begin(), {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-noenc", "-days",
                             "2", "-out", certificate, "-keyout", key});
  const ProcessRun run = RunProcess("openssl", args);
  if (run.exit_code != 0) throw std::runtime_error("cannot make " + certificate.string() + ": " + Describe(run));
}

}  // namespace

Certificates::Certificates(const std::string& server_name) {
  const std::filesystem::path ca_key = folder_.path() / "ca.key";
  // The authority must come first, since the second call signs with its certificate and key.
  MakeCertificate(ca_bundle(), ca_key, {"-subj", "/CN=Test authority"});
  MakeCertificate(server_certificate(), server_key(),
                  {"-subj", "/CN=Test server", "-CA", ca_bundle(), "-CAkey", ca_key, "-addext",
                   "basicConstraints=CA:FALSE", "-addext", "subjectAltName=" + server_name});
}

}  // namespace tovra_test
