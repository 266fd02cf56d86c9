// Copies stored fields from one object to another of its type, so that a type which describes its
// fields needs no code of its own to be copied.
//
//   platform::FieldCopier copier("The copy of 'Greeting'");
//   copier.Redirect(*node, node_copy);   // what referred to `node` will refer to its copy
//   copier.CopyFields(*node, *node_copy);
//
// Other references keep their object; one to a destroyed object becomes empty.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/storage/stored_file.h"

namespace platform {

class FieldCopier {
 public:
  // `origin` names the copy in messages.
  explicit FieldCopier(std::string origin) : file_(std::move(origin)) {}

  // Comes before the first CopyFields that meets `original`.
  void Redirect(const Object& original, std::shared_ptr<Object> copy);
  // Raises DataError for a value that no file could hold, such as a text that is not UTF-8.
  void CopyFields(const Object& original, Object& copy);

  // For the hooks that check what has been read.
  const StoredFile& file() const noexcept { return file_; }

 private:
  std::int64_t IdOf(const Object& object);

  StoredFile file_;
  std::unordered_map<const Object*, std::int64_t> ids_;
};

}  // namespace platform
