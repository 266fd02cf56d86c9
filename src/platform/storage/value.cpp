/*
 * Reads and writes single JSON values, with errors that tell where in the document they arose. A
 * reader or writer is a light handle on one value; those made from it point back to its place, so
 * the parent must outlive them. The reader checks a value's kind and range before converting it,
 * and resolves references through its StoredFile. The writer fills slots of one document, which
 * WriteDocument turns into text at the end.
 */
#include "platform/storage/value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/errors.h"
#include "platform/storage/type_registry.h"

namespace platform {

namespace {

[[noreturn]] void FailAt(const std::string& origin, const detail::Place& place, const std::string& reason) {
  const std::string path = place.Path();
  throw DataError(origin + ": " + (path.empty() ? "" : path + ": ") + reason);
}

}  // namespace

// Built from the root down; the root itself has no name. Key "items", index 2 and key "name" give
// "items[2].name".
std::string detail::Place::Path() const {
  if (!parent) return "";
  std::string path = parent->Path();
  if (!key) return path.append("[").append(std::to_string(index)).append("]");
  return path.append(path.empty() ? "" : ".").append(*key);
}

void ValueReader::Fail(const std::string& reason) const {
  FailAt(file_->origin(), place_,
         object_id_ ? reason + " (in the object with id " + std::to_string(*object_id_) + ")" : reason);
}

// The value and its place stay; errors and references now go through the other file.
ValueReader ValueReader::In(const StoredFile& file) const {
  ValueReader copy = *this;
  copy.file_ = &file;
  return copy;
}

bool ValueReader::is_null() const noexcept { return json_->is_null(); }
bool ValueReader::is_text() const noexcept { return json_->is_string(); }
bool ValueReader::is_object() const noexcept { return json_->is_object(); }

bool ValueReader::AsBool() const {
  if (!json_->is_boolean()) Fail("expected true or false");
  return json_->get<bool>();
}

std::int64_t ValueReader::AsInteger(std::int64_t min, std::int64_t max) const {
  if (!json_->is_number_integer()) Fail("expected a whole number");
  // Numbers above INT64_MAX are held unsigned and would turn negative in the next line:
  // 9223372036854775808 would become the lowest int64 and could pass the range check.
  const bool wraps = json_->is_number_unsigned() && json_->get<std::uint64_t>() > INT64_MAX;
  const auto value = json_->get<std::int64_t>();
  if (wraps || value < min || value > max)
    Fail("value " + json_->dump() + " is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")");
  return value;
}

double ValueReader::AsDouble() const {
  if (!json_->is_number()) Fail("expected a number");
  return json_->get<double>();
}

float ValueReader::AsFloat() const {
  const auto value = static_cast<float>(AsDouble());
  // 1e39 fits a double but becomes infinite as a float.
  if (!std::isfinite(value)) Fail("value " + json_->dump() + " is out of range for a single-precision number");
  return value;
}

// The text belongs to the document, so the reference is good only while that lives.
const std::string& ValueReader::AsText() const {
  if (!is_text()) Fail("expected a text");
  return json_->get_ref<const std::string&>();
}

void ValueReader::AsFloats(float* out, std::size_t count) const {
  if (!json_->is_array() || json_->size() != count) Fail("expected an array of " + std::to_string(count) + " numbers");
  for (std::size_t i = 0; i < count; ++i) out[i] = Element(i).AsFloat();
}

std::shared_ptr<Object> ValueReader::AsReference(bool (*fits)(const Object&), const std::type_info& type) const {
  if (is_null()) return nullptr;
  std::shared_ptr<Object> object;
  if (is_text()) {
    try {
      object = file_->FindKey(AsText());
    } catch (const Error& error) {
      // Raises the lookup's error again with the place of the reference that caused it.
      Fail(error.what());
    }
  } else if (json_->is_number_integer()) {
    object = file_->FindId(AsInteger());
  } else {
    Fail("expected an id, an asset's key or null");
  }
  // The rest only works out which message to give: nothing was found, or an object of the wrong
  // type.
  if (object && fits(*object)) return object;
  const std::string target = is_text() ? "key '" + AsText() + "'" : "id " + json_->dump();
  if (!object) Fail("refers to unknown " + target);
  const TypeRegistry& types = TypeRegistry::Global();
  Fail(target + " is a " + types.NameOf(*object) + ", not a " + types.NameOf(type));
}

std::size_t ValueReader::ArraySize() const {
  if (!json_->is_array()) Fail("expected an array");
  return json_->size();
}

ValueReader ValueReader::Element(std::size_t index) const {
  if (index >= ArraySize()) Fail("expected at least " + std::to_string(index + 1) + " elements");
  return Child((*json_)[index], std::nullopt, index);
}

std::size_t ValueReader::MemberCount() const {
  if (!is_object()) Fail("expected an object");
  return json_->size();
}

std::optional<ValueReader> ValueReader::FindMember(std::string_view key) const {
  // Called for its check alone: get_ref would answer a value that is not an object with the
  // library's own error, which names no place.
  MemberCount();
  for (const auto& [name, value] : json_->get_ref<const Json::object_t&>())
    if (name == key) return Child(value, name, 0);
  return std::nullopt;
}

ValueReader ValueReader::Member(std::string_view key) const {
  if (auto member = FindMember(key)) return *member;
  // There is no value to point at, so a child on the object itself carries the key into the path,
  // as in "items[2].name: missing".
  Child(*json_, key, 0).Fail("missing");
}

std::optional<ValueReader> ValueReader::FindUnknownMember(const std::function<bool(std::string_view)>& known) const {
  MemberCount();
  for (const auto& [name, value] : json_->get_ref<const Json::object_t&>())
    if (!known(name)) return Child(value, name, 0);
  return std::nullopt;
}

void ValueReader::AllowKeys(std::initializer_list<std::string_view> known) const {
  const auto listed = [&](std::string_view key) { return std::find(known.begin(), known.end(), key) != known.end(); };
  if (const auto unknown = FindUnknownMember(listed)) unknown->Fail("unknown key");
}

ValueReader ValueReader::Child(const Json& json, std::optional<std::string_view> key, std::size_t index) const {
  // Starting from a copy hands on the file and the object id that messages mention.
  ValueReader child = *this;
  child.json_ = &json;
  child.place_ = {&place_, key, index};
  return child;
}

std::string ValueWriter::WriteDocument(const std::string& origin, const Namer& namer,
                                       const std::function<void(const ValueWriter&)>& write,
                                       DestroyedObjects destroyed) {
  Json document;
  // The empty place makes this writer the root, where paths begin.
  write(ValueWriter(document, origin, namer, destroyed, {}));
  return document.dump(2) + "\n";
}

void ValueWriter::Fail(const std::string& reason) const { FailAt(*origin_, place_, reason); }

// The setters are const because they change the slot in the document and not the writer.
void ValueWriter::SetNull() const { *json_ = nullptr; }
void ValueWriter::SetBool(bool value) const { *json_ = value; }
void ValueWriter::SetInteger(std::int64_t value) const { *json_ = value; }
void ValueWriter::SetJson(const Json& value) const { *json_ = value; }
void ValueWriter::SetArray() const { *json_ = Json::array(); }
void ValueWriter::SetObject() const { *json_ = Json::object(); }

void ValueWriter::SetDouble(double value) const {
  // JSON has no NaN or infinity, and the library would print null for them.
  if (!std::isfinite(value)) Fail("a number that is not finite cannot be stored");
  *json_ = value;
}

void ValueWriter::SetFloat(float value) const {
  // Refuses what is not finite and stores the exact value, which stays if the shorter form below
  // is not taken.
  SetDouble(value);
  // 0.1f is stored as 0.1 rather than 0.10000000149011612, wherever that reads back the same.
  char digits[32];
  const auto shortest = Json::parse(digits, std::to_chars(digits, digits + sizeof digits, value).ptr).get<double>();
  // Zero keeps the exact value: -0.0f is printed as "-0", which parses as the integer 0 and would
  // lose its sign.
  if (value != 0 && static_cast<float>(shortest) == value) *json_ = shortest;
}

void ValueWriter::SetText(std::string_view value) const {
  *json_ = value;
  try {
    // Printing is what checks the encoding. Done here, the error can name the field; in
    // WriteDocument it would come without a place.
    static_cast<void>(json_->dump());
  } catch (const Json::type_error&) {
    Fail("a text that is not UTF-8 cannot be stored");
  }
}

void ValueWriter::SetReference(const Object* object) const {
  if (!object || object->destroyed()) {
    if (destroyed_ == DestroyedObjects::Refuse) Fail("refers to an object that has been destroyed");
    return SetNull();
  }
  try {
    // Stores the name in the kind the namer chose, such as the integer ids of FieldCopier.
    std::visit([this](const auto& name) { *json_ = name; }, (*namer_)(*object));
  } catch (const ArgumentError& error) {
    Fail(error.what());
  }
}

ValueWriter ValueWriter::Append() const {
  // Turns a null slot into an array. A further Append may move the elements, so finish with one
  // writer before asking for the next.
  json_->push_back(nullptr);
  return {json_->back(), *origin_, *namer_, destroyed_, {&place_, std::nullopt, json_->size() - 1}};
}

ValueWriter ValueWriter::Member(std::string_view key) const {
  // Creates the member, or returns the slot it already has. New members may move the others, so
  // here too finish one first. The place keeps a view of `key`, whose text must outlive the
  // writer.
  return {(*json_)[std::string(key)], *origin_, *namer_, destroyed_, {&place_, key, 0}};
}

}  // namespace platform
