// Names for the kinds of render feature, declared for the loaded logic.
#pragma once

#include <cstdint>

struct RenderDefinition {
  RenderDefinition() = delete;

  enum class RenderFeatureType : std::int32_t { UI_Blur = 0 };
};
