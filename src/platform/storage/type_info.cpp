/*
 * Finds described fields and methods by name, and runs the fields' callbacks to fill an instance
 * from a stored object or to store it. The lists hold base entries before the type's own, and both
 * the lookups and the loops rely on that order.
 */
#include "platform/storage/type_info.h"

#include <algorithm>

namespace platform {

namespace {

template <class Entry>
const Entry* FindByName(const std::vector<Entry>& entries, std::string_view name) {
  // From the back, so that a type's own entry hides its base's.
  const auto found = std::find_if(entries.rbegin(), entries.rend(), [&](const Entry& e) { return e.name == name; });
  return found == entries.rend() ? nullptr : &*found;
}

}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view field) const { return FindByName(fields, field); }

const MethodBinding* TypeInfo::FindMethod(std::string_view method) const { return FindByName(methods, method); }

// One flat search is enough: describing a base also adds that base's own bases to the same list.
bool TypeInfo::IsSameOrDerivedFrom(std::type_index other) const {
  return type == other || std::find(bases.begin(), bases.end(), other) != bases.end();
}

void TypeInfo::ReadErased(const ValueReader& in, void* instance) const {
  // Runs before any field is read, so an unknown key leaves the instance untouched.
  if (const auto unknown = in.FindUnknownMember([this](std::string_view key) { return FindField(key) != nullptr; })) {
    std::string known;
    for (const FieldInfo& field : fields) known += (known.empty() ? "" : ", ") + field.name;
    unknown->Fail("unknown field of " + name + " (it has " + (known.empty() ? "none" : known) + ")");
  }
  for (const FieldInfo& field : fields) {
    const auto value = in.FindMember(field.name);
    if (!value) continue;
    try {
      field.read(*value, instance);
    } catch (const ArgumentError& refused) {
      // Gives a refusal, which knows only its reason, the file and the field's path.
      value->Fail(refused.what());
    }
  }
}

void TypeInfo::WriteErased(const ValueWriter& out, const void* instance) const {
  // Comes first so that a type without fields is stored as {} and not as null.
  out.SetObject();
  // A name described by both base and type leads to the same member twice, and the type's own
  // value, written last, stays.
  for (const FieldInfo& field : fields) field.write(out.Member(field.name), instance);
}

}  // namespace platform
