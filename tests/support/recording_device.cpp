/*
 * Writes graphics calls down as short strings, looking each id up in `alive` for its name, so that
 * a test can compare a frame with a list of strings.
 */
#include "support/recording_device.h"

namespace tovra_test {

using platform::DeviceId;

// Counts up from kNoDeviceId and never reuses an id, so a released id stays unknown.
DeviceId RecordingDevice::Add(std::string name) {
  alive[++last_id_] = std::move(name);
  return last_id_;
}

// The letter counts released textures too: after "8x8a" the next of that size is "8x8b", whatever
// became of the first.
DeviceId RecordingDevice::MakeTexture(const platform::TextureDescriptor& descriptor, platform::TextureFilter) {
  textures.push_back(descriptor);
  const std::string size = std::to_string(descriptor.width) + "x" + std::to_string(descriptor.height);
  return Add(size + static_cast<char>('a' + made_of_size_[size]++));
}

// Drops the last character, taken to be a line end, so "x\ny\n" gives "y". With no other line end,
// rfind gives npos, npos + 1 wraps to 0, and the whole text is the name.
DeviceId RecordingDevice::MakeProgram(const std::string&, const std::string& fragment) {
  const std::string lines = fragment.substr(0, fragment.size() - 1);
  return Add(lines.substr(lines.rfind('\n') + 1));
}

void RecordingDevice::Clear(DeviceId target, const std::optional<platform::Vector4>&) {
  if (recording) calls.push_back("clear " + alive.at(target));
}

// Returns before any string is built. `calls` also gets other entries, so only `values` and
// `places` match each other index by index.
void RecordingDevice::Draw(const platform::DrawCall& call) {
  if (!recording) return;
  const std::string& program = alive.at(call.program);
  calls.push_back(call.source == platform::kNoDeviceId ? "draw " + program
                                                       : "blit " + program + " " + Route(call.source, call.target));
  values.push_back(call.Value(watched));
  places.push_back(call.world_from_mesh[3].x);
}

}  // namespace tovra_test
