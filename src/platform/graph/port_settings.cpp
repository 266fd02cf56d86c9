#include "platform/graph/port_settings.h"

#include <array>

#include "platform/core/text.h"
#include "platform/storage/type_registry.h"

namespace platform {

namespace {

// The stored words of an enumeration, in its order.
using Words = std::array<std::string_view, 2>;
constexpr Words kDirections{"input", "output"};
constexpr Words kConnectionRules{"anyNumber", "atMostOne"};
constexpr Words kTypeRules{"none", "inputAccepts"};

template <class Enum>
void ReadWord(const ValueReader& in, const Words& words, Enum& value) {
  const std::string& word = in.AsText();
  if (word != words[0] && word != words[1]) in.Fail(Format("expected '{0}' or '{1}'", words[0], words[1]));
  value = static_cast<Enum>(word == words[1]);
}

template <class Enum>
std::string_view WordOf(const Words& words, Enum value) {
  return words.at(static_cast<std::size_t>(value));
}

}  // namespace

std::string_view graph::EnumName(Direction direction) { return WordOf(kDirections, direction); }

void FieldCodec<graph::PortSettings>::Read(const ValueReader& in, graph::PortSettings& value) {
  in.AllowKeys({"name", "direction", "valueType", "connectionRule", "typeRule"});
  value.name = in.Member("name").AsText();
  ReadWord(in.Member("direction"), kDirections, value.direction);
  const ValueReader type = in.Member("valueType");
  value.value_type = TypeRegistry::Global().Find(type.AsText());
  if (!value.value_type) type.Fail("unknown type '" + type.AsText() + "'");
  if (const auto rule = in.FindMember("connectionRule")) ReadWord(*rule, kConnectionRules, value.connection_rule);
  if (const auto rule = in.FindMember("typeRule")) ReadWord(*rule, kTypeRules, value.type_rule);
}

void FieldCodec<graph::PortSettings>::Write(const ValueWriter& out, const graph::PortSettings& value) {
  out.SetObject();
  out.Member("name").SetText(value.name);
  out.Member("direction").SetText(EnumName(value.direction));
  out.Member("valueType").SetText(value.value_type->name);
  out.Member("connectionRule").SetText(WordOf(kConnectionRules, value.connection_rule));
  out.Member("typeRule").SetText(WordOf(kTypeRules, value.type_rule));
}

}  // namespace platform
