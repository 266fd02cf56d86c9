/*
 * Keeps a file's objects by id, with the path where each id was written, for lookups and for
 * errors found later.
 */
#include "platform/storage/stored_file.h"

#include "platform/core/errors.h"
#include "platform/storage/value.h"

namespace platform {

void StoredFile::AddObject(std::int64_t id, std::shared_ptr<Object> object, const ValueReader* place) {
  // The first object keeps the id. An empty path marks an id that came without a place, which the
  // messages below treat differently.
  const auto [entry, added] = objects_.try_emplace(id, Entry{std::move(object), place ? place->Path() : ""});
  if (added || !place) return;
  if (entry->second.place.empty()) place->Fail("id " + std::to_string(id) + " stands for the file's own asset");
  place->Fail("duplicate id " + std::to_string(id) + ", already used at " + entry->second.place);
}

std::shared_ptr<Object> StoredFile::FindId(std::int64_t id) const {
  const auto entry = objects_.find(id);
  return entry == objects_.end() ? nullptr : entry->second.object;
}

void StoredFile::Fail(const Object& object, const std::string& reason) const {
  // Searches by address, since the map is keyed by id; an object without a written id gets the
  // plain message.
  for (const auto& [id, entry] : objects_)
    if (entry.object.get() == &object && !entry.place.empty())
      throw DataError(origin_ + ": the object with id " + std::to_string(id) + ": " + reason);
  throw DataError(origin_ + ": " + reason);
}

}  // namespace platform
