#include "platform/scene/json_file.h"

#include <fstream>

namespace platform::detail {

Json ReadJsonFile(const std::filesystem::path& file) {
  const std::string origin = file.string();
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) throw DataError(origin + ": file not found");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DataError(origin + ": cannot be opened");
  try {
    return Json::parse(in);
  } catch (const Json::parse_error& e) {
    throw DataError(origin + ": malformed JSON: " + e.what());
  }
}

void ReadStoredFields(Object& object, const TypeInfo& type, const Json& fields, LoadContext& context) {
  if (!fields.is_object()) context.Fail("", "expected an object of stored fields");
  for (const auto& [key, value] : fields.items())
    if (!type.FindField(key)) context.Fail(key, "unknown field of " + type.name);
  for (const FieldInfo* field : type.AllFields())
    if (auto it = fields.find(field->name); it != fields.end()) field->read(object, *it, context, field->name);
}

}  // namespace platform::detail
