/*
 * Numbers shader names in the order they are first asked for, starting at 0, under one mutex.
 */
#include "platform/pipeline/property_id.h"

#include <deque>
#include <mutex>
#include <unordered_map>

#include "platform/core/errors.h"

namespace platform {

namespace {

struct NameTable {
  std::mutex mutex;
  // A deque, because the keys of `ids` point into it.
  std::deque<std::string> names;
  std::unordered_map<std::string_view, PropertyId> ids;
};

NameTable& Table() {
  static NameTable table;
  return table;
}

}  // namespace

PropertyId PropertyIdOf(std::string_view name) {
  NameTable& table = Table();
  std::lock_guard lock(table.mutex);
  if (const auto known = table.ids.find(name); known != table.ids.end()) return known->second;
  // The size before the insertion is the new name's index, which PropertyName later uses to find
  // it.
  const auto id = static_cast<PropertyId>(table.names.size());
  return table.ids[table.names.emplace_back(name)] = id;
}

std::string PropertyName(PropertyId id) {
  NameTable& table = Table();
  std::lock_guard lock(table.mutex);
  // The cast turns a negative id into a huge number, so this one comparison rejects both ends.
  if (static_cast<std::size_t>(id) >= table.names.size())
    throw ArgumentError(std::to_string(id) + " is not the id of a shader property.");
  return table.names[id];
}

}  // namespace platform
