// The world: the scene objects that the engine owns, tied to a frame loop. It awakens
// components, runs their first-frame hooks in the start phase and their per-frame hooks in
// the update phase, and destroys objects.
//
//   platform::FrameLoop loop;
//   platform::World world(loop);
//   world.LoadScene("app/Scenes/Startup.json");
//   loop.RunFrame(1.f / 30);
//
// Hook timing: Awake runs when a component is attached to an object that is active in the
// hierarchy (or when its object first becomes active); Start runs once, in the start phase of
// the next frame in which the component is enabled and active; Update runs in every update
// phase after that while it is enabled and active, in the order the components started;
// OnDestroy runs when an awoken component is destroyed. A hook that raises is logged as an
// unhandled exception and the others still run. Destroyed objects leave the lists at once;
// their memory is released at the next frame phase, so a hook that destroys its own object
// can still return safely.
//
// Scene files are one JSON object:
//
//   { "objects": [
//       { "id": 1, "name": "Main", "active": true, "layer": "Default", "parent": null,
//         "position": [0,0,0], "rotation": [1,0,0,0], "scale": [1,1,1],
//         "components": [ { "id": 2, "type": "Main", "enabled": true,
//                           "fields": { "descText": 11, "loadingUI": 3 } } ] },
//       { "id": 3, "name": "Loading", "active": false, "parent": 1, "components": [] } ] }
//
// - ids are whole numbers, unique in the file across objects and components; an object or
//   component that nothing refers to may leave its id out.
// - Every other key may be left out and keeps its default: name "GameObject", active true,
//   layer 0, no parent, position 0, rotation identity (w, x, y, z), scale 1, no components,
//   enabled true, and the field values the component's constructor gives.
// - "layer" is a layer name (Layers::NameToLayer) or an index 0..31.
// - "parent" is the id of another object of the file, before or after it, or null. Objects
//   keep their file order in objects(), and children their file order under their parent.
// - "type" is a component kind registered in the TypeRegistry; "fields" holds its stored
//   fields by name (base fields included). A reference field (Ref<T>) holds the id of an
//   object (Ref<GameObject>) or of a component, or null.
// - Keys not listed here are errors, so that a misspelt key is not silently ignored.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/event.h"
#include "platform/scene/game_object.h"

namespace platform {

class FrameLoop;

class World {
 public:
  explicit World(FrameLoop& loop);
  ~World();  // destroys every object it still holds
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of the main frame loop; null when there is none.
  static World* Current() noexcept;

  FrameLoop& loop() noexcept { return loop_; }

  std::shared_ptr<GameObject> CreateGameObject(std::string name = "GameObject");

  // Loads a scene file into the world: every object and component is made, every stored
  // field read and every reference resolved before any hook runs; then the components of
  // active objects are awoken in file order. Raises DataError naming the file and the field;
  // on error nothing of the file stays in the world.
  void LoadScene(const std::filesystem::path& file);

  // Destroys a game object (its components and children) or one component, at once.
  void Destroy(Object& object);

  // Root objects and their children, in creation order.
  const std::vector<std::shared_ptr<GameObject>>& objects() const noexcept { return objects_; }
  std::shared_ptr<GameObject> Find(std::string_view name) const;

  template <class T>
  std::vector<std::shared_ptr<T>> FindObjectsOfType() const {
    std::vector<std::shared_ptr<T>> found;
    for (const auto& go : objects_)
      for (const auto& c : go->components())
        if (auto typed = std::dynamic_pointer_cast<T>(c); typed && !typed->destroyed()) found.push_back(typed);
    return found;
  }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  struct PendingStart {
    std::weak_ptr<Component> component;
    // Frame count when it was awoken: its Start waits for a later frame.
    std::int64_t awoken_frame = 0;
  };

  void Adopt(const std::shared_ptr<GameObject>& object);
  void OnAttached(Component& component);
  void OnActivated(GameObject& object);
  void Awaken(Component& component);
  void RunStarts();
  void RunUpdates();
  void Forget(const GameObject& object);

  FrameLoop& loop_;
  std::vector<std::shared_ptr<GameObject>> objects_;
  std::vector<PendingStart> to_start_;
  std::vector<std::weak_ptr<Component>> started_;
  HandlerId start_handler_ = 0;
  HandlerId update_handler_ = 0;
};

}  // namespace platform
