// The world: the scene objects that the engine owns, tied to a frame loop, from which it runs the
// components' hooks (component.h).
//
//   platform::FrameLoop loop;
//   platform::World world(loop);
//   world.LoadScene("app/Scenes/Startup.json");
//   loop.RunFrame(1.f / 30);
//
// A destroyed object leaves the world at once, but stays allocated until the next start phase or
// the end of the update phase, so that code which destroyed the object it runs on returns safely.
#pragma once

#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/event.h"
#include "platform/scene/scene_object.h"

namespace platform {

class FrameLoop;
class SceneAsset;

enum class InactiveObjects { Skip, Include };

class World {
 public:
  explicit World(FrameLoop& loop);
  ~World();  // destroys every object it still holds
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of the main frame loop; null when there is none.
  static World* Current() noexcept;

  FrameLoop& loop() noexcept { return loop_; }

  std::shared_ptr<SceneObject> CreateObject(std::string name = "Object");

  // Adds the objects of a scene file (scene_file.h), whose keys name built-in resources. Every
  // object is made and every field read before any hook runs; then hooks run in file order. Raises
  // DataError naming the file and the field, and then nothing of the file stays in the world.
  void LoadScene(const std::filesystem::path& file);
  // The same for a scene that was loaded as an asset, which is how remote content brings one.
  void LoadScene(const SceneAsset& scene);

  // Every object, in creation order. Copy the list before destroying objects in a loop over it.
  const std::list<std::shared_ptr<SceneObject>>& objects() const noexcept { return objects_; }
  // The first object of that name, active or not; null when there is none.
  std::shared_ptr<SceneObject> Find(std::string_view name) const;

  // Every component that is a T, enabled or not, in the order of the objects.
  template <class T>
  std::vector<std::shared_ptr<T>> FindComponents(InactiveObjects inactive = InactiveObjects::Skip) const {
    std::vector<std::shared_ptr<T>> found;
    for (const auto& object : objects_)
      for (const auto& component : object->components())
        if (IsA<T>(*component) && (inactive == InactiveObjects::Include || object->active_in_hierarchy()))
          found.push_back(std::static_pointer_cast<T>(component));
    return found;
  }

  // The world's one T, made as T(world) on first use and ended after the last object. The layers
  // above keep their per-world state in one, so a world without colliders pays for no physics.
  template <class T>
  T& System() {
    for (const auto& [type, system] : systems_)
      if (type == typeid(T)) return *static_cast<T*>(system.get());
    auto system = std::make_shared<T>(*this);
    systems_.emplace_back(typeid(T), system);
    return *system;
  }

 private:
  friend class Component;
  friend class SceneObject;
  struct Newcomer {
    std::weak_ptr<Component> component;
    // Its first frame is a later one than this.
    std::int64_t created_in_frame = 0;
  };

  void Add(const std::shared_ptr<SceneObject>& object);
  void AddScene(const std::vector<std::shared_ptr<SceneObject>>& objects);
  void Remove(SceneObject& object);
  void ReleaseLater(std::shared_ptr<Object> object) { destroyed_.push_back(std::move(object)); }
  void ReleaseDestroyed();
  void AwaitFirstFrame(const std::shared_ptr<Component>& component);
  void RunFirstFrameHooks();
  void RunFrameHooks();

  FrameLoop& loop_;
  std::list<std::shared_ptr<SceneObject>> objects_;
  std::vector<std::shared_ptr<Object>> destroyed_;
  std::vector<Newcomer> newcomers_;
  std::vector<std::weak_ptr<Component>> started_;
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> systems_;
  HandlerId start_handler_ = 0;
  HandlerId update_handler_ = 0;
};

}  // namespace platform
