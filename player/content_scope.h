// Installs the content system that the player's settings describe, for one run. Its end stops the
// transfers under way.
#pragma once

#include "platform/loop/frame_loop.h"
#include "settings.h"

namespace player {

class ContentScope {
 public:
  ContentScope(platform::FrameLoop& loop, const Settings& settings);
  ~ContentScope();
  ContentScope(const ContentScope&) = delete;
  ContentScope& operator=(const ContentScope&) = delete;
};

}  // namespace player
