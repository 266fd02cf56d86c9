#include "bootstrap/brenn.h"

#include "platform/content/load_path.h"

std::string Brenn::cdn_url = "https://cdn.tovra.example";

TOVRA_REGISTER_STATIC_TEXT(Brenn::cdn_url, "Brenn.cdn_url");
