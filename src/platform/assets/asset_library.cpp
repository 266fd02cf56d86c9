/*
 * Keeps one live asset per key and fills itself through a short-lived load object. A load opens
 * the requested key, reads the fields of one file after another, lets all their objects check
 * themselves, adds the results to the library and only then enables them. Nothing is added before
 * the checks are over, so an error up to that point leaves the library as it was. Retired assets
 * wait in a list of their own until Clear destroys them with the rest.
 */
#include "platform/assets/asset_library.h"

#include <deque>
#include <utility>

#include "platform/assets/text_asset.h"
#include "platform/core/log.h"
#include "platform/storage/type_registry.h"

namespace platform {

// One call of AssetLibrary::Load. A file's objects are made as soon as something refers to it and
// its fields are read later, from a queue: circles close by themselves, and a long chain of
// references does not recurse. The library sees nothing until every file has passed.
class AssetLoad {
 public:
  AssetLoad(AssetLibrary& library, const AssetLibrary::Source& source, const AssetLibrary::ReferenceObserver& observer)
      : library_(library), source_(source), observer_(observer) {}

  std::shared_ptr<Asset> Run(const std::string& key) {
    auto asset = Open(key);
    // Reading opens further files, which join the end of the queue.
    for (std::size_t i = 0; i < files_.size(); ++i) ReadFields(files_[i]);
    // A separate pass, because an object may check itself against one whose file was read last.
    // Text assets are not in this queue and get neither hook.
    for (const File& file : files_)
      for (const Made& made : file.objects) made.object->OnFieldsRead(file.stored);
    for (const auto& [opened_key, opened] : opened_) library_.Add(opened_key, opened);
    // Backwards, so that what an asset refers to is mostly enabled before it.
    for (auto file = files_.rbegin(); file != files_.rend(); ++file)
      for (const Made& made : file->objects) RunHook([&] { made.object->OnEnable(); });
    return asset;
  }

 private:
  struct Made {
    std::shared_ptr<Asset> object;
    const TypeInfo* type;
  };
  struct File {
    JsonDocument document;
    StoredFile stored;
    // The sub-objects in order, then the asset.
    std::vector<Made> objects = {};
  };

  std::shared_ptr<Asset> Open(const std::string& key) {
    if (key.empty()) throw ArgumentError("An asset key cannot be empty.");
    // A loaded asset is reused without asking the source again. The next lookup closes circles:
    // when A refers to B and B back to A, A is already in `opened_` and is returned with its
    // fields perhaps still unread.
    if (auto loaded = library_.Find(key)) return loaded;
    if (const auto opened = opened_.find(key); opened != opened_.end()) return opened->second;
    std::optional<AssetFile> content = source_(key);
    if (!content) return nullptr;
    // For "Dialogues/Greeting" the slash is at 9 and the name starts at 10. Without a slash, rfind
    // gives npos, which plus 1 wraps to 0, so the whole key is the name.
    const std::string name = key.substr(key.rfind('/') + 1);
    if (!content->document) return opened_[key] = std::make_shared<TextAsset>(name, std::move(content->bytes));

    // Holds its own copy of the key, because it is called from ReadFields, after this call of Open
    // has returned.
    const auto follow = [this, key](const std::string& target) {
      if (observer_) observer_(key, target);
      return Open(target);
    };
    files_.push_back({content->document, StoredFile(content->origin, follow)});
    return opened_[key] = MakeObjects(files_.back(), name);
  }

  // The name passed in is the default, which a stored "name" replaces. The type is kept with the
  // object so that ReadFields need not look it up again.
  static Made Make(const ValueReader& stored, std::string name) {
    const TypeInfo& type = TypeRegistry::Global().ReadType(stored, typeid(Asset), "asset");
    auto object = std::static_pointer_cast<Asset>(type.create());
    ReadMemberIfGiven(stored, "name", name);
    object->set_name(std::move(name));
    return {std::move(object), &type};
  }

  // Makes every object of the file before any field is read, so a field can refer to an object
  // further down by its id. Objects are appended in stored order and the asset last, which
  // ReadFields relies on to match them by index.
  static std::shared_ptr<Asset> MakeObjects(File& file, const std::string& name) {
    const ValueReader root(*file.document, file.stored);
    root.AllowKeys({"type", "name", "fields", "objects"});
    const Made asset = Make(root, name);
    file.stored.AddObject(kOwnAssetId, asset.object, nullptr);
    ForEachSubObject(root, [&](std::size_t, const ValueReader& entry) {
      entry.AllowKeys({"id", "type", "name", "fields"});
      const ValueReader id = entry.Member("id");
      file.objects.push_back(Make(entry, ""));
      file.stored.AddObject(id.AsInteger(), file.objects.back().object, &id);
      asset.object->AddSubObject(file.objects.back().object);
    });
    file.objects.push_back(asset);
    return asset.object;
  }

  static void ReadFields(const File& file) {
    const auto read = [&](std::size_t index, const ValueReader& stored) {
      const Made& made = file.objects[index];
      // An object stored without "fields" keeps the values it was created with.
      if (const auto fields = stored.FindMember("fields")) made.type->ReadFields(*fields, *made.object);
    };
    const ValueReader root(*file.document, file.stored);
    ForEachSubObject(root, read);
    // With two sub-objects at indices 0 and 1, the asset is at 2.
    read(file.objects.size() - 1, root);
  }

  template <class Visit>
  static void ForEachSubObject(const ValueReader& root, const Visit& visit) {
    const auto list = root.FindMember("objects");
    if (!list) return;
    for (std::size_t i = 0, count = list->ArraySize(); i < count; ++i) {
      ValueReader entry = list->Element(i);
      // Set before the visit, so that both passes, making objects and reading fields, get a reader
      // that already carries its id.
      entry.set_object_id(entry.Member("id").AsInteger());
      visit(i, entry);
    }
  }

  AssetLibrary& library_;
  const AssetLibrary::Source& source_;
  const AssetLibrary::ReferenceObserver& observer_;
  std::map<std::string, std::shared_ptr<Asset>> opened_;
  // A deque, because a file is being read while others are added.
  std::deque<File> files_;
};

// A destroyed asset stays in the map but counts as absent, so its key can be loaded or added
// again.
std::shared_ptr<Asset> AssetLibrary::Find(const std::string& key) const {
  const auto found = assets_.find(key);
  return found != assets_.end() && IsPresent(found->second) ? found->second : nullptr;
}

std::shared_ptr<Asset> AssetLibrary::Load(const std::string& key, const Source& source,
                                          const ReferenceObserver& observer) {
  return AssetLoad(*this, source, observer).Run(key);
}

void AssetLibrary::Add(const std::string& key, std::shared_ptr<Asset> asset) {
  if (!IsPresent(asset)) throw ArgumentError("There is no asset to add under the key '" + key + "'.");
  if (key.empty() || Find(key)) throw ArgumentError("The asset key '" + key + "' is empty or already in use.");
  // The key stays with an asset after Retire too, so a retired one cannot be added again. All
  // checks come before the first change.
  if (!asset->key_.empty())
    throw ArgumentError("The asset '" + asset->key_ + "' cannot also have the key '" + key + "'.");
  asset->key_ = key;
  asset->library_ = this;
  // Assigns instead of inserting, to replace a destroyed asset that may still hold this place.
  assets_[key] = std::move(asset);
}

void AssetLibrary::Retire(const std::string& key) {
  // Extracting an unknown key gives an empty handle, and nothing happens.
  if (auto entry = assets_.extract(key)) retired_.push_back(std::move(entry.mapped()));
}

void AssetLibrary::Clear() {
  // Both containers are emptied before their assets are destroyed, so a Find made during Destroy
  // meets none of them and the loops walk lists that nobody else can change.
  const auto assets = std::exchange(assets_, {});
  for (const auto& [key, asset] : assets) asset->Destroy();
  for (const auto& asset : std::exchange(retired_, {})) asset->Destroy();
}

}  // namespace platform
