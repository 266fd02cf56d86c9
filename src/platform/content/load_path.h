// Load paths: a catalog's addresses, in which a token in curly braces stands for a registered
// static text, so that one catalog serves whichever server the app is pointed at.
//
//   TOVRA_REGISTER_STATIC_TEXT(Brenn::cdn_url, "Brenn.cdn_url");   // in the text's .cpp
//   platform::ExpandLoadPath("{Brenn.cdn_url}/files/9f86...");
#pragma once

#include <string>
#include <string_view>

#include "platform/storage/type_registry.h"

namespace platform {

// `text` is read at each use and must live as long as the app. Raises InvalidOperationError when
// the name is taken. Safe on any thread.
void RegisterStaticText(const std::string& name, const std::string* text);

// Raises ContentError naming a token that is unknown or not closed. Main thread only, because that
// is where the texts are written.
std::string ExpandLoadPath(std::string_view load_path);

#define TOVRA_REGISTER_STATIC_TEXT(Text, Name)                                 \
  [[maybe_unused]] static const bool TOVRA_LINE_NAME_(tovra_text_, __LINE__) = \
      (::platform::RegisterStaticText(Name, &Text), true)

}  // namespace platform
