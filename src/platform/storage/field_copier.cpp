/*
 * Copies an object by writing its fields to JSON text and reading that text into the copy.
 * References go out as ids, which the same StoredFile turns back into objects on the way in.
 */
#include "platform/storage/field_copier.h"

#include "platform/storage/type_registry.h"

namespace platform {

void FieldCopier::Redirect(const Object& original, std::shared_ptr<Object> copy) {
  // Ids run 0, 1, 2 in order of first sight. A later call for the same original changes nothing,
  // so the first target stays.
  const auto [entry, added] = ids_.try_emplace(&original, ids_.size());
  if (added) file_.AddObject(entry->second, std::move(copy), nullptr);
}

void FieldCopier::CopyFields(const Object& original, Object& copy) {
  const TypeInfo& type = TypeRegistry::Global().Get(typeid(original));
  const std::string text = ValueWriter::WriteDocument(
      file_.origin(), [this](const Object& target) { return IdOf(target); },
      [&](const ValueWriter& out) { type.WriteFields(out, original); }, ValueWriter::DestroyedObjects::WriteNull);
  type.ReadFields(ValueReader(*ParseJson(text, file_.origin()), file_), copy);
}

std::int64_t FieldCopier::IdOf(const Object& object) {
  // An object that has no copy stands for itself.
  Redirect(object, std::const_pointer_cast<Object>(object.shared_from_this()));
  return ids_.at(&object);
}

}  // namespace platform
