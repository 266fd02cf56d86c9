// A graphics device that draws nothing and writes down what it is asked for. A texture is called
// "<width>x<height>" with a letter that tells those of one size apart, in the order of their making;
// a program is called by the last line of its fragment stage.
//
//   "clear 8x8a"   "draw <program>"   "blit <program> 8x8a>8x8b"   "copy 8x8a>4x4a"   "begin <name>"   "end"
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/pipeline/graphics_device.h"

namespace tovra_test {

class RecordingDevice : public platform::GraphicsDevice {
 public:
  using DeviceId = platform::DeviceId;

  std::vector<std::string> calls;
  // For each draw and blit: the value of the property `watched`, and the x of the mesh's place.
  platform::PropertyId watched = platform::PropertyIdOf("");
  std::vector<platform::Vector4> values;
  std::vector<float> places;
  // While false, those lists stay as they are and drawing allocates nothing.
  bool recording = true;
  // All that were made, and those of them that have not been released.
  std::vector<platform::TextureDescriptor> textures;
  std::map<DeviceId, std::string> alive;

  DeviceId MakeTexture(const platform::TextureDescriptor& descriptor, platform::TextureFilter) override;
  DeviceId MakeMesh(const platform::Geometry&) override { return Add("mesh"); }
  DeviceId MakeProgram(const std::string& vertex, const std::string& fragment) override;
  void Release(DeviceId id) noexcept override { alive.erase(id); }
  void Clear(DeviceId target, const std::optional<platform::Vector4>&) override;
  void Draw(const platform::DrawCall& call) override;
  void Copy(DeviceId source, DeviceId target) override { calls.push_back("copy " + Route(source, target)); }
  platform::Picture Read(DeviceId) override { return {}; }
  void BeginScope(const std::string& name) override { calls.push_back("begin " + name); }
  void EndScope() override { calls.push_back("end"); }
  void EndFrame() override {}

 private:
  DeviceId Add(std::string name);
  std::string Route(DeviceId source, DeviceId target) const { return alive.at(source) + ">" + alive.at(target); }

  DeviceId last_id_ = platform::kNoDeviceId;
  std::map<std::string, int> made_of_size_;
};

}  // namespace tovra_test
