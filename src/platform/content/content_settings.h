// Where an app's content comes from and where it is kept.
#pragma once

#include <filesystem>
#include <string>

#include "platform/content/https_transport.h"

namespace platform {

struct ContentSettings {
  // The published content, without a slash at its end: an https:// address or a folder. Naming a
  // folder here is the only thing that lets a load path read local files, and only that folder's.
  std::string content_url;
  std::filesystem::path built_in_catalog;
  // Made when there is something to keep.
  std::filesystem::path cache_folder;
  HttpsSettings https = {};
};

}  // namespace platform
