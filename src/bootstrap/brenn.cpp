#include "bootstrap/brenn.h"

std::string Brenn::cdn_url = "https://cdn.tovra.example";
