// A world on a frame loop of its own, for tests that play a short scenario frame by frame. An
// unhandled exception that the test does not take fails it.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/loop/frame_loop.h"
#include "platform/scene/scene_asset.h"
#include "platform/scene/world.h"
#include "support/asset_texts.h"
#include "support/log_capture.h"

namespace tovra_test {

MATCHER_P2(IsNear, expected, tolerance, "") {
  *result_listener << "which is (" << arg.x << ", " << arg.y << ", " << arg.z << ")";
  return glm::distance(arg, expected) <= tolerance;
}

inline auto IsAt(float x, float y, float z) { return IsNear(platform::Vector3(x, y, z), 1e-4f); }

class WorldFixture : public testing::Test {
 protected:
  void TearDown() override { EXPECT_THAT(TakeErrors(), testing::IsEmpty()); }

  void RunFrames(int count, float seconds = 0.02f) {
    for (int i = 0; i < count; ++i) loop.RunFrame(seconds);
  }

  std::shared_ptr<platform::SceneObject> Place(std::string name, const platform::Vector3& local_position = {0, 0, 0},
                                               platform::SceneObject* parent = nullptr) {
    auto object = world.CreateObject(std::move(name));
    object->transform().local_position = local_position;
    if (parent) object->transform().SetParent(&parent->transform());
    return object;
  }

  // `objects` is the text of a scene's list.
  void LoadObjects(const std::string& objects) {
    AssetTexts assets;
    world.LoadScene(
        *assets.Load<platform::SceneAsset>("Test", R"({"type": "Scene", "fields": {"objects": )" + objects + "}}"));
  }

  std::vector<std::string> TakeErrors() {
    auto errors = log->Lines(platform::LogLevel::Exception);
    log->Clear();
    return errors;
  }

  ScopedLogCapture log;
  platform::FrameLoop loop;
  platform::World world{loop};
};

}  // namespace tovra_test
