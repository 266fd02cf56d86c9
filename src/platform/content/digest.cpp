/*
 * Computes SHA-256 through OpenSSL, whole or piece by piece, and turns any failure there into a
 * ContentError.
 */
#include "platform/content/digest.h"

#include <openssl/evp.h>

#include "platform/core/errors.h"

namespace platform {

namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";

void Require(bool succeeded) {
  if (!succeeded) throw ContentError("OpenSSL cannot compute a SHA-256 digest.");
}

}  // namespace

Digest Digest::Of(std::string_view bytes) {
  Hasher hasher;
  hasher.Add(bytes);
  return hasher.Finish();
}

std::optional<Digest> Digest::Parse(std::string_view text) {
  // Upper-case digits are refused too, so that equal digests have equal texts and lead to the same
  // file name.
  if (text.size() != kDigits || text.find_first_not_of(kHexDigits) != text.npos) return std::nullopt;
  return Digest(text);
}

Hasher::Hasher() : context_(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
  // The context is tested first, so that a failed allocation never reaches OpenSSL.
  Require(context_ && EVP_DigestInit_ex(context_.get(), EVP_sha256(), nullptr));
}

void Hasher::Add(std::string_view piece) { Require(EVP_DigestUpdate(context_.get(), piece.data(), piece.size())); }

Digest Hasher::Finish() {
  unsigned char bytes[Digest::kDigits / 2];
  Require(EVP_DigestFinal_ex(context_.get(), bytes, nullptr));
  std::string text;
  // High half first: the byte 0x3f becomes "3f".
  for (const unsigned char byte : bytes) text += {kHexDigits[byte >> 4], kHexDigits[byte & 15]};
  return Digest(text);
}

}  // namespace platform
