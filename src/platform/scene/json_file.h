// Reading stored files (scenes and assets): the file as JSON with the file named in every
// error, and the "fields" record of one object. Internal to the scene folder.
#pragma once

#include <filesystem>

#include "platform/scene/serialize.h"
#include "platform/scene/type_registry.h"

namespace platform::detail {

// Raises DataError "<file>: file not found" or "<file>: malformed JSON: <where and why>".
Json ReadJsonFile(const std::filesystem::path& file);

// Reads `fields` (a JSON object, the context scoped to it) into `object` of `type`. Every key
// must name a stored field of the type or its bases; fields are read in declaration order,
// base fields first, so accessors may rely on the fields read before them.
void ReadStoredFields(Object& object, const TypeInfo& type, const Json& fields, LoadContext& context);

}  // namespace platform::detail
