// Test components for the scene tests: Probe writes every hook it receives into a trace as
// "<frame>:<phase>:<tag>.<Hook>" and can run a scripted action in each hook; Holder adds
// stored fields of every kind for the scene-file tests.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/widgets.h"

namespace scene_test {

// Where hooks write; tests install one for their lifetime.
class Trace {
 public:
  Trace();
  ~Trace();
  void Add(const std::string& what);
  const std::vector<std::string>& lines() const { return lines_; }
  void Clear() { lines_.clear(); }
  static Trace* Current();

 private:
  std::vector<std::string> lines_;
};

class Probe : public platform::Component {
 public:
  std::string tag = "probe";
  std::function<void(Probe&)> on_awake, on_start, on_update, on_destroy;

  static void Describe(platform::TypeBuilder<Probe>& type);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};

class Holder : public Probe {
 public:
  platform::Ref<platform::ui::Text> label;
  platform::Ref<platform::GameObject> target;
  platform::Ref<platform::Component> any;
  int count = 1;
  std::string title = "untitled";
  float ratio = 0.25f;
  std::vector<std::string> names;
  platform::Vector3 offset{0.f};
  std::optional<std::string> note = "default";

  // What Awake saw: every reference is resolved before any hook runs.
  bool label_present_at_awake = false;

  static void Describe(platform::TypeBuilder<Holder>& type);

 protected:
  void Awake() override;
};

}  // namespace scene_test
