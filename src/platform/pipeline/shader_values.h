// Values for shaders to read, by property id. Each has four components, of which a shader takes as
// many as it declares: a float is the first.
#pragma once

#include <map>

#include "platform/core/math.h"
#include "platform/pipeline/property_id.h"

namespace platform {

using ShaderValues = std::map<PropertyId, Vector4>;

}  // namespace platform
