// One value of a stored file, to read or to write. It knows its place in the file, so every error
// is a DataError such as "Greeting.json: objects[2].fields.text: expected a text".
//
//   platform::StoredFile file("player.json");
//   platform::ValueReader root(*document, file);
//   const float rate = root.Member("frameRate").AsFloat();
//
// A value points at the one it was taken from, which must outlive it: name each level that is
// kept, as in `auto list = root.Member("list"); auto first = list.Element(0);`.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>

#include "platform/core/object.h"
#include "platform/storage/json.h"
#include "platform/storage/stored_file.h"

namespace platform {

namespace detail {

// One step of the way from a document's root to a value; spelt out only for a message.
struct Place {
  const Place* parent = nullptr;
  // Empty for an element of an array.
  std::optional<std::string_view> key = std::nullopt;
  std::size_t index = 0;

  std::string Path() const;
};

}  // namespace detail

class ValueReader {
 public:
  // The root of a document.
  ValueReader(const Json& json, const StoredFile& file) : json_(&json), file_(&file) {}

  const Json& json() const noexcept { return *json_; }
  const StoredFile& file() const noexcept { return *file_; }
  std::string Path() const { return place_.Path(); }
  [[noreturn]] void Fail(const std::string& reason) const;
  // Errors in and below this value also name the object's id, by which an author finds it.
  void set_object_id(std::int64_t id) noexcept { object_id_ = id; }
  // The same value in the same place, with its references looked up in another file.
  ValueReader In(const StoredFile& file) const;

  bool is_null() const noexcept;
  bool is_text() const noexcept;
  bool is_object() const noexcept;

  // Each raises when the value is of another kind or does not fit.
  bool AsBool() const;
  std::int64_t AsInteger(std::int64_t min = INT64_MIN, std::int64_t max = INT64_MAX) const;
  float AsFloat() const;
  double AsDouble() const;
  const std::string& AsText() const;
  void AsFloats(float* out, std::size_t count) const;
  // A number is an id of this file, a text is another asset's key, null is no object.
  // `fits` tests the object's kind and `type` names the wanted one.
  std::shared_ptr<Object> AsReference(bool (*fits)(const Object&), const std::type_info& type) const;

  // Arrays.
  std::size_t ArraySize() const;
  ValueReader Element(std::size_t index) const;

  // Objects. Member raises when the key is missing.
  ValueReader Member(std::string_view key) const;
  std::optional<ValueReader> FindMember(std::string_view key) const;
  std::size_t MemberCount() const;
  // Raises at the first key that is not listed, so that a misspelt one is never passed over.
  void AllowKeys(std::initializer_list<std::string_view> known) const;
  // The first member whose key `known` refuses.
  std::optional<ValueReader> FindUnknownMember(const std::function<bool(std::string_view)>& known) const;

 private:
  ValueReader Child(const Json& json, std::optional<std::string_view> key, std::size_t index) const;

  const Json* json_;
  const StoredFile* file_;
  detail::Place place_;
  std::optional<std::int64_t> object_id_;
};

class ValueWriter {
 public:
  // How a reference to an object is written: an id or a key. Raises ArgumentError with the reason
  // when the object has neither.
  using Namer = std::function<std::variant<std::int64_t, std::string>(const Object&)>;

  // What becomes of a reference to an object that has been destroyed.
  enum class DestroyedObjects { Refuse, WriteNull };

  // The text of the document that `write` fills. `origin` names it in messages.
  static std::string WriteDocument(const std::string& origin, const Namer& namer,
                                   const std::function<void(const ValueWriter&)>& write,
                                   DestroyedObjects destroyed = DestroyedObjects::Refuse);

  [[noreturn]] void Fail(const std::string& reason) const;

  void SetNull() const;
  void SetBool(bool value) const;
  void SetInteger(std::int64_t value) const;
  // Numbers that JSON cannot hold (infinite, not a number) and texts that are not UTF-8 raise.
  void SetFloat(float value) const;
  void SetDouble(double value) const;
  void SetText(std::string_view value) const;
  void SetJson(const Json& value) const;
  // `object` is null when it has been released.
  void SetReference(const Object* object) const;

  // Each makes this value an empty container. A child that Append or Member returns is valid until
  // the next one is added.
  void SetArray() const;
  void SetObject() const;
  ValueWriter Append() const;
  ValueWriter Member(std::string_view key) const;

 private:
  ValueWriter(Json& json, const std::string& origin, const Namer& namer, DestroyedObjects destroyed,
              detail::Place place)
      : json_(&json), origin_(&origin), namer_(&namer), destroyed_(destroyed), place_(place) {}

  Json* json_;
  const std::string* origin_;
  const Namer* namer_;
  DestroyedObjects destroyed_;
  detail::Place place_;
};

}  // namespace platform
