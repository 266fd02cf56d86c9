#include "platform/assets/text_asset.h"

#include "platform/storage/type_registry.h"

TOVRA_REGISTER_TYPE(platform::TextAsset, "TextAsset");
