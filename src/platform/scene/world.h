// The world: the scene objects that the engine owns, tied to a frame loop. It awakens
// components, runs their first-frame hooks in the start phase and their per-frame hooks in
// the update phase, and destroys objects.
//
//   platform::FrameLoop loop;
//   platform::World world(loop);
//   world.LoadScene("app/Scenes/Startup.json");
//   loop.RunFrame(1.f / 30);
#pragma once

#include <filesystem>
#include <memory>
#include <string>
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
  void Adopt(const std::shared_ptr<GameObject>& object);
  void OnAttached(Component& component);
  void OnActivated(GameObject& object);
  void RunStarts();
  void RunUpdates();
  void Forget(const GameObject& object);

  FrameLoop& loop_;
  std::vector<std::shared_ptr<GameObject>> objects_;
  std::vector<std::weak_ptr<Component>> to_start_;
  HandlerId start_handler_ = 0;
  HandlerId update_handler_ = 0;
};

}  // namespace platform
