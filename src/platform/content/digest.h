// SHA-256 digests, which name and vouch for every file of the content. A Digest is always 64
// lower-case hexadecimal digits, so it is safe in a path or a URL wherever it came from.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace platform {

class Digest {
 public:
  static constexpr std::size_t kDigits = 64;

  static Digest Of(std::string_view bytes);
  // None unless `text` is exactly the text form of a digest.
  static std::optional<Digest> Parse(std::string_view text);

  const std::string& text() const noexcept { return text_; }
  friend bool operator==(const Digest&, const Digest&) = default;

 private:
  friend class Hasher;
  explicit Digest(std::string_view text) : text_(text) {}

  std::string text_;
};

// The digest of bytes that arrive piece by piece.
class Hasher {
 public:
  Hasher();
  void Add(std::string_view piece);
  // Once only.
  Digest Finish();

 private:
  std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> context_;
};

}  // namespace platform
