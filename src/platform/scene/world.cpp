/*
 * Owns the scene objects and runs their components' hooks in two phases of a frame loop. The start
 * phase gives waiting components their first-frame hook and moves them from newcomers_ to
 * started_; the update phase then runs the frame hook on those in started_. Both lists hold weak
 * pointers, so they keep no component alive. Removed objects wait in destroyed_ until
 * ReleaseDestroyed lets go of them.
 */
#include "platform/scene/world.h"

#include <atomic>

#include "platform/core/log.h"
#include "platform/loop/frame_loop.h"
#include "platform/scene/scene_asset.h"
#include "platform/scene/scene_file.h"

namespace platform {

namespace {

std::atomic<World*> g_current{nullptr};

}  // namespace

World::World(FrameLoop& loop) : loop_(loop) {
  start_handler_ = loop_.AddPhaseHandler(FramePhase::Start, [this] { RunFirstFrameHooks(); });
  update_handler_ = loop_.AddPhaseHandler(FramePhase::Update, [this] { RunFrameHooks(); });
  if (&loop_ == FrameLoop::Main()) {
    World* none = nullptr;
    // Takes the place only if it is free, so a second world on the main loop does not replace the
    // first.
    g_current.compare_exchange_strong(none, this);
  }
}

World::~World() {
  // The handlers capture this world, so they go before anything they use.
  loop_.RemovePhaseHandler(FramePhase::Start, start_handler_);
  loop_.RemovePhaseHandler(FramePhase::Update, update_handler_);
  while (!objects_.empty()) {
    // From its root, so that parents go before their children here as everywhere else.
    const Transform* root = &objects_.front()->transform();
    while (root->parent()) root = root->parent();
    root->scene_object().Destroy();
    ReleaseDestroyed();
  }
  // Systems outlive the objects and end newest first, so one that another fetched in its
  // constructor outlives it.
  ReleaseDestroyed();
  while (!systems_.empty()) systems_.pop_back();
  World* self = this;
  g_current.compare_exchange_strong(self, nullptr);
}

World* World::Current() noexcept { return g_current.load(); }

std::shared_ptr<SceneObject> World::CreateObject(std::string name) {
  auto object = std::make_shared<SceneObject>(std::move(name));
  Add(object);
  return object;
}

void World::LoadScene(const std::filesystem::path& file) { AddScene(ReadSceneFile(file)); }

void World::LoadScene(const SceneAsset& scene) { AddScene(scene.MakeObjects()); }

std::shared_ptr<SceneObject> World::Find(std::string_view name) const {
  for (const auto& object : objects_)
    if (object->name() == name) return object;
  return nullptr;
}

void World::Add(const std::shared_ptr<SceneObject>& object) {
  object->world_ = this;
  object->place_in_world_ = objects_.insert(objects_.end(), object);
}

void World::AddScene(const std::vector<std::shared_ptr<SceneObject>>& objects) {
  for (const auto& object : objects) Add(object);
  // A second pass, so that a hook already finds the objects that come later in the list.
  for (const auto& object : objects) object->RunDueHooks();
}

void World::Remove(SceneObject& object) {
  object.world_ = nullptr;
  // Moves the pointer out of the list before the erase, which could otherwise free the object
  // while it is still in use.
  ReleaseLater(std::move(*object.place_in_world_));
  objects_.erase(object.place_in_world_);
}

void World::ReleaseDestroyed() {
  // One by one: a destructor may destroy further objects, which join the list.
  while (!destroyed_.empty()) {
    // Taken off the list first; the destructor runs at the end of this pass, when destroyed_ can
    // grow again.
    const auto object = std::move(destroyed_.back());
    destroyed_.pop_back();
  }
}

void World::AwaitFirstFrame(const std::shared_ptr<Component>& component) {
  newcomers_.push_back({component, loop_.frame_count()});
}

void World::RunFirstFrameHooks() {
  ReleaseDestroyed();
  // By index: components that a hook creates join the list, and wait for the next frame.
  for (std::size_t i = 0; i < newcomers_.size(); ++i) {
    const auto component = newcomers_[i].component.lock();
    // One created in frame 7 is passed over while the count is 7 and gets its turn at 8. One that
    // is not running stays listed and is tried again each frame.
    if (!component || !component->running() || newcomers_[i].created_in_frame >= loop_.frame_count()) continue;
    // Marks the entry for the erase below. The hook may grow newcomers_ and move its storage, so
    // no reference into it is kept.
    newcomers_[i].component.reset();
    started_.push_back(component);
    component->started_ = true;
    RunHook([&] { component->OnFirstFrame(); });
  }
  std::erase_if(newcomers_, [](const Newcomer& newcomer) { return !IsPresent(newcomer.component.lock()); });
}

void World::RunFrameHooks() {
  for (const auto& started : started_)
    if (const auto component = started.lock(); component && component->running())
      RunHook([&] { component->OnFrame(); });
  ReleaseDestroyed();
  std::erase_if(started_, [](const auto& started) { return !IsPresent(started.lock()); });
}

}  // namespace platform
