#include "platform/pipeline/render_feature.h"

#include "platform/storage/type_registry.h"

TOVRA_REGISTER_TYPE(platform::RenderFeature, "RenderFeature");

namespace platform {

void RenderFeature::Describe(TypeBuilder<RenderFeature>& type) {
  type.Field("switchedOn", &RenderFeature::switched_on);
}

}  // namespace platform
