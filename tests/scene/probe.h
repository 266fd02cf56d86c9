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
#include "platform/scene/scene_object.h"
#include "platform/storage/type_registry.h"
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
  std::function<void(Probe&)> on_create, on_first_frame, on_frame, on_destroy;

  static void Describe(platform::TypeBuilder<Probe>& type);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroy() override;
};

class Holder : public Probe {
 public:
  platform::Ref<platform::ui::Text> label;
  platform::Ref<platform::SceneObject> target;
  platform::Ref<platform::Component> any;
  platform::Ref<platform::Transform> place;
  int count = 1;
  std::string title = "untitled";
  float ratio = 0.25f;
  std::vector<std::string> names;
  platform::Vector3 offset{0.f};
  std::optional<std::string> note = "default";

  // What OnCreate saw: every reference is resolved before any hook runs.
  bool label_present_at_creation = false;

  static void Describe(platform::TypeBuilder<Holder>& type);

 protected:
  void OnCreate() override;
};

class NeedsText : public platform::Component {
 public:
  const platform::TypeInfo* required_component() const override {
    return &platform::TypeRegistry::Global().Get<platform::ui::Text>();
  }
  static void Describe(platform::TypeBuilder<NeedsText>&) {}
};

}  // namespace scene_test
