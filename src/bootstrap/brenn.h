// Brenn: the base URL of the remote content server. Catalog load paths that begin with
// "{Brenn.cdn_url}" take their server address from it; the host itself never reads it.
#pragma once

#include <string>

class Brenn {
 public:
  Brenn() = default;

  // Scheme and host only, no path and no trailing slash. The player replaces it before the app
  // starts when its settings name another place.
  static std::string cdn_url;
};
