#include "platform/content/catalog.h"

#include <algorithm>

#include "platform/core/errors.h"
#include "platform/storage/field_codec.h"

namespace platform {

namespace {

constexpr std::string_view kDataKind = "data";
constexpr std::string_view kBytesKind = "bytes";

// Keys and load paths go into log lines, paths and URLs.
const std::string& ReadOneLine(const ValueReader& in) {
  const std::string& text = in.AsText();
  if (text.empty() || std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < ' '; }))
    in.Fail("expected a text that is not empty and has no control characters");
  return text;
}

AssetKind ReadKind(const ValueReader& in) {
  if (in.AsText() == kDataKind) return AssetKind::Data;
  if (in.AsText() == kBytesKind) return AssetKind::Bytes;
  in.Fail("expected \"data\" or \"bytes\"");
}

Digest ReadDigest(const ValueReader& in) {
  const auto digest = Digest::Parse(in.AsText());
  if (!digest) in.Fail("expected 64 lower-case hexadecimal digits");
  return *digest;
}

CatalogEntry ReadEntry(const ValueReader& in) {
  in.AllowKeys({"key", "labels", "kind", "loadPath", "size", "sha256", "refersTo"});
  CatalogEntry entry{.key = ReadOneLine(in.Member("key")),
                     .labels = {},
                     .kind = ReadKind(in.Member("kind")),
                     .load_path = ReadOneLine(in.Member("loadPath")),
                     .size = static_cast<std::size_t>(in.Member("size").AsInteger(0, kMaxAssetSize)),
                     .digest = ReadDigest(in.Member("sha256")),
                     .refers_to = {}};
  ReadMemberIfGiven(in, "labels", entry.labels);
  ReadMemberIfGiven(in, "refersTo", entry.refers_to);
  return entry;
}

void WriteEntry(const ValueWriter& out, const CatalogEntry& entry) {
  out.Member("key").SetText(entry.key);
  WriteValue(out.Member("labels"), entry.labels);
  out.Member("kind").SetText(entry.kind == AssetKind::Data ? kDataKind : kBytesKind);
  out.Member("loadPath").SetText(entry.load_path);
  WriteValue(out.Member("size"), entry.size);
  out.Member("sha256").SetText(entry.digest.text());
  WriteValue(out.Member("refersTo"), entry.refers_to);
}

}  // namespace

Catalog Catalog::Parse(std::string_view bytes, const std::string& origin) {
  if (bytes.size() > kMaxCatalogSize)
    throw DataError(origin + ": a catalog may have at most " + std::to_string(kMaxCatalogSize) + " bytes");
  const JsonDocument document = ParseJson(bytes, origin);
  const StoredFile file(origin);
  const ValueReader root(*document, file);
  root.AllowKeys({"entries"});
  const ValueReader list = root.Member("entries");

  Catalog catalog(Digest::Of(bytes));
  for (std::size_t i = 0, count = list.ArraySize(); i < count; ++i) {
    const std::string& key = catalog.entries_.emplace_back(ReadEntry(list.Element(i))).key;
    if (!catalog.index_of_key_.emplace(key, i).second) list.Element(i).Fail("the key '" + key + "' is listed twice");
  }
  for (std::size_t i = 0; i < catalog.entries_.size(); ++i)
    for (const std::string& target : catalog.entries_[i].refers_to)
      if (!catalog.Find(target)) list.Element(i).Fail("refers to unknown key '" + target + "'");
  return catalog;
}

std::string Catalog::Write(const std::vector<CatalogEntry>& entries) {
  return ValueWriter::WriteDocument("The catalog", {}, [&](const ValueWriter& root) {
    const ValueWriter list = root.Member("entries");
    list.SetArray();
    for (const CatalogEntry& entry : entries) WriteEntry(list.Append(), entry);
  });
}

const CatalogEntry* Catalog::Find(const std::string& key) const {
  const auto found = index_of_key_.find(key);
  return found == index_of_key_.end() ? nullptr : &entries_[found->second];
}

std::vector<std::string> Catalog::KeysOutdatedBy(const Catalog& newer) const {
  std::vector<std::vector<std::size_t>> referrers(entries_.size());
  std::vector<std::size_t> pending;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const CatalogEntry& entry = entries_[i];
    for (const std::string& target : entry.refers_to) referrers[index_of_key_.at(target)].push_back(i);
    const CatalogEntry* successor = newer.Find(entry.key);
    if (!successor || successor->digest != entry.digest || successor->kind != entry.kind) pending.push_back(i);
  }

  std::vector<std::string> outdated;
  std::vector<bool> seen(entries_.size());
  while (!pending.empty()) {
    const std::size_t i = pending.back();
    pending.pop_back();
    if (seen[i]) continue;
    seen[i] = true;
    outdated.push_back(entries_[i].key);
    pending.insert(pending.end(), referrers[i].begin(), referrers[i].end());
  }
  return outdated;
}

}  // namespace platform
