// The stored settings that the two fur features have in common.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/pipeline/render_pass.h"
#include "platform/storage/type_info.h"

namespace fur {

// The tag of the base shell's shader pass, then that of the layer shells'. With fewer than two,
// nothing is drawn.
using PassNameList = std::optional<std::vector<std::string>>;

// PassLayerNum is read at every execution; a change to anything else waits for the next Create.
struct ShellSettings {
  // Names the pass's command buffer.
  std::string passTag = "FurRenderer";
  // Stored only: the pass is queued whatever it says.
  bool ShouldRender = true;
  // The number of shells, the base included; meant to be from 1 to 200.
  std::int32_t PassLayerNum = 20;
  // The render queues that are drawn; each meant to be from 1000 to 5000.
  std::int32_t QueueMin = 2000;
  std::int32_t QueueMax = 5000;
  platform::PassEvent PassEvent = platform::PassEvent::AfterSky;
};

template <class Filter>
struct Settings : ShellSettings {
  Filter filterSettings;

  static void Describe(platform::TypeBuilder<Settings>& type) {
    type.Field("passTag", &Settings::passTag)
        .Field("ShouldRender", &Settings::ShouldRender)
        .Field("PassLayerNum", &Settings::PassLayerNum)
        .Field("QueueMin", &Settings::QueueMin)
        .Field("QueueMax", &Settings::QueueMax)
        .Field("PassEvent", &Settings::PassEvent)
        .Field("filterSettings", &Settings::filterSettings);
  }
};

}  // namespace fur
