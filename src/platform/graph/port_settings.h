// What a port is called and what may be connected to it. A file holds these for dynamic ports only:
//
//   { "name": "reply0", "direction": "output", "valueType": "Quiz.Question",
//     "connectionRule": "atMostOne", "typeRule": "inputAccepts" }
#pragma once

#include <string>
#include <string_view>

#include "platform/storage/type_info.h"

namespace platform::graph {

enum class Direction { Input, Output };

// With AtMostOne, a new connection replaces the old.
enum class ConnectionRule { AnyNumber, AtMostOne };

// With InputAccepts on either end, the output's value type must be the input's or derive from it.
enum class TypeRule { None, InputAccepts };

// "input" or "output".
std::string_view EnumName(Direction direction);

struct PortSettings {
  std::string name;
  Direction direction = Direction::Input;
  // A registered type; a node refuses a port without one.
  const TypeInfo* value_type = nullptr;
  ConnectionRule connection_rule = ConnectionRule::AnyNumber;
  TypeRule type_rule = TypeRule::None;
};

}  // namespace platform::graph

// The two rules may be left out.
template <>
struct platform::FieldCodec<platform::graph::PortSettings> {
  static void Read(const ValueReader& in, graph::PortSettings& value);
  static void Write(const ValueWriter& out, const graph::PortSettings& value);
};
