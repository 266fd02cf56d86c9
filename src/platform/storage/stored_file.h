// One file while it is being read: its name for messages, and what its references lead to.
// A file's objects are all made before any field is read, so a reference is resolved on the spot,
// whether it points forwards, backwards or in a circle.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/object.h"

namespace platform {

class ValueReader;

class StoredFile {
 public:
  // The asset under a key, or null when there is none. Its fields may not have been read yet.
  using KeyLookup = std::function<std::shared_ptr<Object>(const std::string& key)>;

  explicit StoredFile(std::string origin, KeyLookup find_key = nullptr)
      : origin_(std::move(origin)), find_key_(std::move(find_key)) {}

  const std::string& origin() const noexcept { return origin_; }

  // Raises DataError, naming both places, when `id` is taken. `place` is where the id is written;
  // it is null for an id that the format gives.
  void AddObject(std::int64_t id, std::shared_ptr<Object> object, const ValueReader* place);
  // Null when there is no such object.
  std::shared_ptr<Object> FindId(std::int64_t id) const;
  std::shared_ptr<Object> FindKey(const std::string& key) const { return find_key_ ? find_key_(key) : nullptr; }

  // Raises DataError "<file>: the object with id 4: <reason>", for a fault that only shows when
  // the file's objects are checked against each other.
  [[noreturn]] void Fail(const Object& object, const std::string& reason) const;

 private:
  struct Entry {
    std::shared_ptr<Object> object;
    std::string place;
  };

  std::string origin_;
  KeyLookup find_key_;
  std::unordered_map<std::int64_t, Entry> objects_;
};

}  // namespace platform
