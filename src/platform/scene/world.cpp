#include "platform/scene/world.h"

#include <algorithm>
#include <atomic>
#include <optional>

#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/loop/frame_loop.h"
#include "platform/scene/deferred_release.h"
#include "platform/scene/json_file.h"
#include "platform/scene/layers.h"
#include "platform/scene/serialize.h"
#include "platform/scene/type_registry.h"

namespace platform {

namespace {

std::atomic<World*> g_current{nullptr};

template <class Hook>
void RunHook(Hook&& hook) {
  try {
    hook();
  } catch (...) {
    Log::Exception(std::current_exception());
  }
}

std::shared_ptr<Component> Owned(Component& component) {
  return std::static_pointer_cast<Component>(component.shared_from_this());
}

// Every object below `root` (itself first), depth first in child order, skipping subtrees
// that are inactive. Owners are taken up front because hooks may reshape the hierarchy.
void CollectActive(GameObject& root, std::vector<std::shared_ptr<GameObject>>& out) {
  if (!root.activeSelf()) return;
  if (auto owned = std::static_pointer_cast<GameObject>(root.weak_from_this().lock())) out.push_back(std::move(owned));
  for (Transform* child : root.transform().children()) CollectActive(child->gameObject(), out);
}

// --- Scene files -----------------------------------------------------------------------

void CheckKeys(const Json& record, std::initializer_list<std::string_view> known, LoadContext& context) {
  for (const auto& [key, value] : record.items())
    if (std::find(known.begin(), known.end(), key) == known.end()) context.Fail(key, "unknown key");
}

const Json* Key(const Json& record, const char* key) {
  auto it = record.find(key);
  return it == record.end() ? nullptr : &*it;
}

std::optional<std::int64_t> ReadId(const Json& record, const char* key, LoadContext& context, bool allow_null) {
  const Json* value = Key(record, key);
  if (!value || (allow_null && value->is_null())) return std::nullopt;
  if (!value->is_number_integer()) context.Fail(key, allow_null ? "expected an id or null" : "expected a whole-number id");
  return value->get<std::int64_t>();
}

int ReadLayer(const Json& value, LoadContext& context) {
  if (value.is_string()) {
    const int layer = Layers::NameToLayer(value.get<std::string>());
    if (layer < 0) context.Fail("layer", "unknown layer name '" + value.get<std::string>() + "'");
    return layer;
  }
  if (!value.is_number_integer()) context.Fail("layer", "expected a layer name or index");
  const auto layer = value.get<std::int64_t>();
  if (layer < 0 || layer > 31) context.Fail("layer", "layer " + std::to_string(layer) + " is outside 0..31");
  return static_cast<int>(layer);
}

struct StagedObject {
  std::shared_ptr<GameObject> object;
  std::optional<std::int64_t> parent;
  std::string path;
};

std::shared_ptr<Component> ReadComponent(const Json& record, GameObject& owner, LoadContext& context) {
  if (!record.is_object()) context.Fail("", "expected a component object");
  CheckKeys(record, {"id", "type", "enabled", "fields"}, context);
  const Json* type_name = Key(record, "type");
  if (!type_name) context.Fail("type", "missing component type");
  if (!type_name->is_string()) context.Fail("type", "expected a type name");
  const TypeInfo* type = TypeRegistry::Global().Find(type_name->get<std::string>());
  if (!type) context.Fail("type", "unknown component type '" + type_name->get<std::string>() + "'");
  if (!type->is_component) context.Fail("type", "'" + type->name + "' is not a component type");
  if (!type->create) context.Fail("type", "'" + type->name + "' cannot be created from a scene");
  auto component = std::dynamic_pointer_cast<Component>(type->create());
  if (!component) context.Fail("type", "'" + type->name + "' did not create a component");
  if (auto id = ReadId(record, "id", context, false)) context.AddObject(*id, component, "id");
  if (const Json* enabled = Key(record, "enabled")) {
    if (!enabled->is_boolean()) context.Fail("enabled", "expected true or false");
    component->set_enabled(enabled->get<bool>());
  }
  if (const Json* fields = Key(record, "fields")) {
    LoadContext::Scope scope(context, context.Path("fields"));
    detail::ReadStoredFields(*component, *type, *fields, context);
  }
  // The owner is outside any world while the file loads, so attaching runs no hook.
  owner.Attach(component);
  return component;
}

StagedObject ReadObject(const Json& record, LoadContext& context) {
  if (!record.is_object()) context.Fail("", "expected an object");
  CheckKeys(record, {"id", "name", "active", "layer", "parent", "position", "rotation", "scale", "components"}, context);
  StagedObject staged;
  staged.path = context.Path("");
  std::string name = "GameObject";
  if (const Json* value = Key(record, "name")) FieldCodec<std::string>::Read(name, *value, context, "name");
  staged.object = std::make_shared<GameObject>(std::move(name));
  GameObject& object = *staged.object;
  if (auto id = ReadId(record, "id", context, false)) context.AddObject(*id, staged.object, "id");
  if (const Json* value = Key(record, "active")) {
    bool active = true;
    FieldCodec<bool>::Read(active, *value, context, "active");
    object.SetActive(active);
  }
  if (const Json* value = Key(record, "layer")) object.set_layer(ReadLayer(*value, context));
  staged.parent = ReadId(record, "parent", context, true);
  Transform& transform = object.transform();
  if (const Json* value = Key(record, "position")) FieldCodec<Vector3>::Read(transform.localPosition, *value, context, "position");
  if (const Json* value = Key(record, "rotation")) {
    Vector4 wxyz{};
    FieldCodec<Vector4>::Read(wxyz, *value, context, "rotation");
    transform.localRotation = Quaternion(wxyz[0], wxyz[1], wxyz[2], wxyz[3]);
  }
  if (const Json* value = Key(record, "scale")) FieldCodec<Vector3>::Read(transform.localScale, *value, context, "scale");
  if (const Json* components = Key(record, "components")) {
    if (!components->is_array()) context.Fail("components", "expected an array");
    for (std::size_t i = 0; i < components->size(); ++i) {
      LoadContext::Scope scope(context, context.Path("components[" + std::to_string(i) + "]"));
      ReadComponent((*components)[i], object, context);
    }
  }
  return staged;
}

void LinkParents(const std::vector<StagedObject>& staged, LoadContext& context) {
  for (const auto& entry : staged) {
    if (!entry.parent) continue;
    LoadContext::Scope scope(context, entry.path);
    const auto found = context.FindObject(*entry.parent);
    if (!found) context.Fail("parent", "refers to unknown id " + std::to_string(*entry.parent));
    auto parent = std::dynamic_pointer_cast<GameObject>(found);
    if (!parent) context.Fail("parent", "id " + std::to_string(*entry.parent) + " is not an object");
    for (const Transform* up = &parent->transform(); up; up = up->parent())
      if (up == &entry.object->transform()) context.Fail("parent", "the parent chain loops back to this object");
    entry.object->transform().SetParent(&parent->transform());
  }
}

}  // namespace

World::World(FrameLoop& loop) : loop_(loop) {
  start_handler_ = loop_.AddPhaseHandler(FramePhase::Start, [this] { RunStarts(); });
  update_handler_ = loop_.AddPhaseHandler(FramePhase::Update, [this] { RunUpdates(); });
  if (&loop_ == FrameLoop::Main()) {
    World* none = nullptr;
    g_current.compare_exchange_strong(none, this);
  }
}

World::~World() {
  loop_.RemovePhaseHandler(FramePhase::Start, start_handler_);
  loop_.RemovePhaseHandler(FramePhase::Update, update_handler_);
  // Roots first: each destroys its children.
  const auto objects = objects_;
  for (const auto& object : objects)
    if (!object->transform().parent()) object->Destroy();
  for (const auto& object : objects) object->Destroy();
  for (const auto& object : objects_) object->world_ = nullptr;
  objects_.clear();
  detail::ReleaseDeferred();
  World* self = this;
  g_current.compare_exchange_strong(self, nullptr);
}

World* World::Current() noexcept { return g_current.load(); }

std::shared_ptr<GameObject> World::CreateGameObject(std::string name) {
  auto object = std::make_shared<GameObject>(std::move(name));
  Adopt(object);
  return object;
}

void World::Adopt(const std::shared_ptr<GameObject>& object) {
  object->world_ = this;
  objects_.push_back(object);
}

std::shared_ptr<GameObject> World::Find(std::string_view name) const {
  for (const auto& object : objects_)
    if (object->name() == name && !object->destroyed()) return object;
  return nullptr;
}

void World::Destroy(Object& object) {
  // The caller's reference may be the only one left outside the lists.
  auto keep = object.weak_from_this().lock();
  object.Destroy();
}

void World::LoadScene(const std::filesystem::path& file) {
  const Json document = detail::ReadJsonFile(file);
  LoadContext context(file.string());
  if (!document.is_object()) context.Fail("", "expected a scene object");
  CheckKeys(document, {"objects"}, context);
  const Json* objects = Key(document, "objects");
  if (!objects) context.Fail("objects", "missing");
  if (!objects->is_array()) context.Fail("objects", "expected an array");

  // Everything is built outside the world first; on error it is simply dropped.
  std::vector<StagedObject> staged;
  staged.reserve(objects->size());
  for (std::size_t i = 0; i < objects->size(); ++i) {
    LoadContext::Scope scope(context, "objects[" + std::to_string(i) + "]");
    staged.push_back(ReadObject((*objects)[i], context));
  }
  LinkParents(staged, context);
  context.Resolve();

  for (const auto& entry : staged) Adopt(entry.object);
  for (const auto& entry : staged) {
    GameObject& object = *entry.object;
    if (object.destroyed() || !object.activeInHierarchy()) continue;
    const auto components = object.components();
    for (const auto& component : components)
      if (!component->awoken_ && !component->destroyed()) Awaken(*component);
  }
}

void World::OnAttached(Component& component) {
  if (component.gameObject().activeInHierarchy()) Awaken(component);
}

void World::OnActivated(GameObject& object) {
  std::vector<std::shared_ptr<GameObject>> objects;
  CollectActive(object, objects);
  for (const auto& go : objects) {
    if (go->destroyed() || !go->activeInHierarchy()) continue;
    const auto components = go->components();
    for (const auto& component : components)
      if (!component->awoken_ && !component->destroyed()) Awaken(*component);
  }
}

void World::Awaken(Component& component) {
  const auto keep = Owned(component);
  component.awoken_ = true;
  to_start_.push_back(PendingStart{keep, loop_.frame_count()});
  RunHook([&] { component.Awake(); });
}

void World::RunStarts() {
  detail::ReleaseDeferred();
  const std::int64_t frame = loop_.frame_count();
  std::vector<PendingStart> waiting;
  // Components awoken by a Start hook are appended behind `count` and wait for the next frame.
  const std::size_t count = to_start_.size();
  for (std::size_t i = 0; i < count; ++i) {
    PendingStart entry = to_start_[i];
    auto component = entry.component.lock();
    if (!component || component->destroyed() || component->started_) continue;
    if (entry.awoken_frame >= frame || !component->IsActiveAndEnabled()) {
      waiting.push_back(std::move(entry));
      continue;
    }
    component->started_ = true;
    started_.push_back(component);
    RunHook([&] { component->Start(); });
  }
  waiting.insert(waiting.end(), to_start_.begin() + static_cast<std::ptrdiff_t>(count), to_start_.end());
  to_start_.swap(waiting);
}

void World::RunUpdates() {
  const std::size_t count = started_.size();
  for (std::size_t i = 0; i < count; ++i) {
    auto component = started_[i].lock();
    if (!component || component->destroyed() || !component->IsActiveAndEnabled()) continue;
    RunHook([&] { component->Update(); });
  }
  started_.erase(std::remove_if(started_.begin(), started_.end(),
                                [](const std::weak_ptr<Component>& weak) {
                                  auto component = weak.lock();
                                  return !component || component->destroyed();
                                }),
                 started_.end());
  detail::ReleaseDeferred();
}

void World::Forget(const GameObject& object) {
  auto it = std::find_if(objects_.begin(), objects_.end(),
                         [&](const std::shared_ptr<GameObject>& o) { return o.get() == &object; });
  if (it == objects_.end()) return;
  (*it)->world_ = nullptr;
  detail::DeferRelease(std::move(*it));
  objects_.erase(it);
}

}  // namespace platform
