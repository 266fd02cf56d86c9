#include "platform/scene/layers.h"

#include <algorithm>

#include "platform/core/errors.h"

namespace platform {

namespace {

std::vector<std::string> g_app_names;

int BuiltInIndex(std::string_view name) { return name == "Default" ? 0 : name == "UI" ? 5 : -1; }

}  // namespace

int Layers::IndexOf(std::string_view name) {
  const auto found = std::find(g_app_names.begin(), g_app_names.end(), name);
  return found == g_app_names.end() ? BuiltInIndex(name)
                                    : kFirstAppLayer + static_cast<int>(found - g_app_names.begin());
}

void Layers::CheckAppNames(const std::vector<std::string>& names) {
  if (names.size() > kCount - kFirstAppLayer)
    throw ArgumentOutOfRangeError("an app can name at most " + std::to_string(kCount - kFirstAppLayer) + " layers");
  for (const std::string& name : names)
    if (name.empty() || BuiltInIndex(name) >= 0 || std::count(names.begin(), names.end(), name) > 1)
      throw ArgumentError("the layer name '" + name + "' is empty, repeated or built in");
}

void Layers::SetAppNames(std::vector<std::string> names) {
  CheckAppNames(names);
  g_app_names = std::move(names);
}

}  // namespace platform
