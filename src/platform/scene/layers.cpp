#include "platform/scene/layers.h"

#include <array>
#include <mutex>

#include "platform/core/errors.h"

namespace platform {

namespace {

constexpr int kLayerCount = 32;
// Layers below this index are the engine's own; apps name the others.
constexpr int kFirstUserLayer = 8;

struct LayerNames {
  std::mutex mutex;
  std::array<std::string, kLayerCount> names;

  LayerNames() { SetBuiltIns(); }
  void SetBuiltIns() {
    names.fill("");
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
  }
};

LayerNames& Names() {
  static LayerNames names;
  return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  LayerNames& state = Names();
  std::lock_guard lock(state.mutex);
  for (int i = 0; i < kLayerCount; ++i)
    if (state.names[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return "";
  LayerNames& state = Names();
  std::lock_guard lock(state.mutex);
  return state.names[static_cast<std::size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
  if (layer < kFirstUserLayer || layer >= kLayerCount)
    throw ArgumentOutOfRangeError("Layer " + std::to_string(layer) + " cannot be named: only user layers " +
                                  std::to_string(kFirstUserLayer) + ".." + std::to_string(kLayerCount - 1) +
                                  " can.");
  LayerNames& state = Names();
  std::lock_guard lock(state.mutex);
  state.names[static_cast<std::size_t>(layer)] = std::move(name);
}

void Layers::Reset() {
  LayerNames& state = Names();
  std::lock_guard lock(state.mutex);
  state.SetBuiltIns();
}

}  // namespace platform
