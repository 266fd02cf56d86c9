// The readable name of a C++ type, for messages.
//
//   platform::CppTypeName(typeid(platform::Object))   // "platform::Object"
#pragma once

#include <string>
#include <typeindex>

namespace platform {

std::string CppTypeName(std::type_index type);

}  // namespace platform
