// Data assets: objects stored one per JSON file ({"type", "name", "fields"}), and text
// assets, whose content is read as bytes.
//
//   auto asset = platform::LoadAssetFile("sample/Resources/VersionData.json");
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/scene/serialize.h"

namespace platform {

template <class T>
class TypeBuilder;

class Asset : public Object {
 public:
  using Object::Object;
  static void Describe(TypeBuilder<Asset>& type);
};

// A text asset; its content is any bytes (module images travel as text assets).
class TextAsset : public Asset {
 public:
  TextAsset() = default;
  TextAsset(std::string name, std::vector<std::uint8_t> bytes) : Asset(std::move(name)), bytes_(std::move(bytes)) {}

  // The complete content; safe to read from a worker thread.
  std::span<const std::uint8_t> bytes() const noexcept { return bytes_; }
  std::string text() const { return std::string(bytes_.begin(), bytes_.end()); }
  void set_bytes(std::vector<std::uint8_t> bytes) { bytes_ = std::move(bytes); }

  static void Describe(TypeBuilder<TextAsset>& type);

 private:
  std::vector<std::uint8_t> bytes_;
};

// Reads a data asset from JSON: the type is looked up in the registry, the object made,
// its fields read (omitted ones keep their defaults; the name defaults to the stem of
// `origin`). Asset files have no ids, so a reference field that is not null is an error.
// Raises DataError naming `origin` and the field.
std::shared_ptr<Asset> ReadAsset(const Json& document, const std::string& origin);
// The same from a file; raises DataError when the file is missing or malformed.
std::shared_ptr<Asset> LoadAssetFile(const std::filesystem::path& file);
// The stored form of an asset, fields in declaration order.
Json WriteAsset(const Asset& asset);

}  // namespace platform
