/*
 * Turns a stored list into scene objects in two passes that share one id table, file_. The first
 * pass creates objects and components and records their ids; the second sets parents, checks
 * required components and reads component fields. ReadSceneFile feeds a whole file through the
 * same path, with asset keys looked up among the resources.
 */
#include "platform/scene/scene_file.h"

#include "platform/assets/resources.h"
#include "platform/scene/layers.h"
#include "platform/storage/type_registry.h"

namespace platform {

// Two passes over the list: the first makes every object and component, so that the second can
// resolve parents and references wherever in the file their targets are.
class SceneReader {
 public:
  SceneReader(const ValueReader& list, StoredFile::KeyLookup find_key)
      : file_(list.file().origin(), std::move(find_key)), list_(list.In(file_)) {}

  std::vector<std::shared_ptr<SceneObject>> Read() {
    std::vector<std::shared_ptr<SceneObject>> objects(list_.ArraySize());
    for (std::size_t i = 0; i < objects.size(); ++i) objects[i] = MakeObject(list_.Element(i));
    // Starts only after the last object exists, so a parent or reference may name an id that comes
    // later in the list.
    for (std::size_t i = 0; i < objects.size(); ++i) LinkObject(list_.Element(i), *objects[i]);
    return objects;
  }

 private:
  static int ReadLayer(const ValueReader& stored) {
    if (!stored.is_text()) return static_cast<int>(stored.AsInteger(0, Layers::kCount - 1));
    const int layer = Layers::IndexOf(stored.AsText());
    if (layer < 0) stored.Fail("unknown layer name '" + stored.AsText() + "'");
    return layer;
  }

  void AddId(const ValueReader& stored, std::shared_ptr<Object> object) {
    // The id is optional; without one the object is still made but cannot be the target of a
    // reference by id.
    if (const auto id = stored.FindMember("id")) file_.AddObject(id->AsInteger(), std::move(object), &*id);
  }

  std::shared_ptr<SceneObject> MakeObject(const ValueReader& stored) {
    stored.AllowKeys({"id", "name", "active", "layer", "parent", "position", "rotation", "scale", "components"});
    const auto name = stored.FindMember("name");
    auto object = name ? std::make_shared<SceneObject>(name->AsText()) : std::make_shared<SceneObject>();
    AddId(stored, object);
    // Sets the flag directly instead of through SetActive: the object has no world yet, so there
    // are no hooks to run.
    ReadMemberIfGiven(stored, "active", object->active_);
    if (const auto layer = stored.FindMember("layer")) object->set_layer(ReadLayer(*layer));
    ReadMemberIfGiven(stored, "position", object->transform().local_position);
    ReadMemberIfGiven(stored, "rotation", object->transform().local_rotation);
    ReadMemberIfGiven(stored, "scale", object->transform().local_scale);
    if (const auto components = stored.FindMember("components"))
      for (std::size_t i = 0, count = components->ArraySize(); i < count; ++i)
        object->Insert(MakeComponent(components->Element(i)));
    return object;
  }

  std::shared_ptr<Component> MakeComponent(const ValueReader& stored) {
    stored.AllowKeys({"id", "type", "enabled", "fields"});
    auto component =
        std::static_pointer_cast<Component>(types_.ReadType(stored, typeid(Component), "component").create());
    AddId(stored, component);
    if (const auto enabled = stored.FindMember("enabled")) component->set_enabled(enabled->AsBool());
    return component;
  }

  void LinkObject(const ValueReader& stored, SceneObject& object) const {
    if (const auto stored_parent = stored.FindMember("parent")) {
      Ref<Transform> parent;
      ReadValue(*stored_parent, parent);
      try {
        object.transform().SetParent(parent.lock().get());
      } catch (const ArgumentError& refused) {
        stored_parent->Fail(refused.what());
      }
    }
    const auto components = stored.FindMember("components");
    // Without a "components" member the object has no components either, so the loop body never
    // uses the empty lookup.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
      const ValueReader entry = components->Element(i);
      Component& component = *object.components()[i];
      // Checked once all components are in, so their order in the file does not matter. A missing
      // one is an error here, whereas Attach would try to create it.
      if (const TypeInfo* required = component.required_component(); required && !object.HasComponent(*required))
        entry.Fail("a " + types_.NameOf(component) + " requires a " + required->name + " on its object");
      if (const auto fields = entry.FindMember("fields")) types_.Get(typeid(component)).ReadFields(*fields, component);
    }
  }

  const TypeRegistry& types_ = TypeRegistry::Global();
  // Must stay declared before list_, which the constructor builds from it; members are initialised
  // in declaration order.
  StoredFile file_;
  const ValueReader list_;
};

std::vector<std::shared_ptr<SceneObject>> ReadSceneObjects(const ValueReader& list, StoredFile::KeyLookup find_key) {
  return SceneReader(list, std::move(find_key)).Read();
}

std::vector<std::shared_ptr<SceneObject>> ReadSceneFile(const std::filesystem::path& path) {
  const JsonDocument document = ReadJsonFile(path);
  const StoredFile file(path.string());
  const ValueReader root(*document, file);
  root.AllowKeys({"objects"});
  return ReadSceneObjects(root.Member("objects"), [](const std::string& key) { return Resources::Load(key); });
}

}  // namespace platform
