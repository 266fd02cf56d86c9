/*
 * Finds assets by relative path in the Resources folder under an app folder held in one
 * mutex-guarded state. Load joins the checked path to that folder and then branches on the
 * requested type: text types get the raw bytes of a .bytes or .txt file, while others go through
 * LoadAssetFile on a .json file. An absent file or an asset of another type gives null; a refused
 * path throws.
 */
#include "platform/scene/resources.h"

#include <fstream>
#include <iterator>
#include <mutex>

#include "platform/core/errors.h"

namespace platform {

namespace {

struct ResourceState {
  std::mutex mutex;
  std::filesystem::path folder;
};

ResourceState& State() {
  static ResourceState state;
  return state;
}

// The path under Resources/ without extension; refuses paths that would leave that folder.
std::filesystem::path CheckedRelative(std::string_view path) {
  if (path.empty()) throw ArgumentError("A resource path must not be empty.");
  const std::filesystem::path relative(path);
  // Joining with an absolute right-hand path discards the left one, so the app folder would
  // silently drop out.
  if (relative.has_root_path())
    throw ArgumentError("Resource path '" + std::string(path) + "' is absolute; resource paths are relative to the Resources folder.");
  // Compares whole path parts: "a..b" passes, while "a/../b" is refused even though it would end
  // up inside.
  for (const auto& part : relative)
    if (part == "..")
      throw ArgumentError("Resource path '" + std::string(path) + "' leaves the Resources folder.");
  return relative;
}

std::filesystem::path WithExtension(const std::filesystem::path& base, const char* extension) {
  std::filesystem::path file = base;
  // Appends instead of replacing, so "Data.v2" becomes "Data.v2.json" and not "Data.json".
  file += extension;
  return file;
}

bool IsFile(const std::filesystem::path& file) {
  std::error_code error;
  // The overload with an error code does not throw; a path that cannot be examined counts as
  // absent.
  return std::filesystem::is_regular_file(file, error);
}

std::shared_ptr<Asset> LoadText(const std::filesystem::path& base, const TypeInfo& type) {
  // The order decides which file wins: with both present, .bytes is read and .txt is ignored.
  for (const char* extension : {".bytes", ".txt"}) {
    const std::filesystem::path file = WithExtension(base, extension);
    if (!IsFile(file)) continue;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(file.string() + ": cannot be opened");
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw DataError(file.string() + ": cannot be read");
    if (!type.create) return nullptr;
    auto text = std::dynamic_pointer_cast<TextAsset>(type.create());
    if (!text) return nullptr;
    text->set_name(base.filename().string());
    text->set_bytes(std::move(bytes));
    return text;
  }
  return nullptr;
}

}  // namespace

void Resources::SetAppFolder(std::filesystem::path folder) {
  ResourceState& state = State();
  std::lock_guard lock(state.mutex);
  state.folder = std::move(folder);
}

const std::filesystem::path& Resources::app_folder() {
  ResourceState& state = State();
  std::lock_guard lock(state.mutex);
  return state.folder;
}

std::shared_ptr<Asset> Resources::Load(std::string_view path, const TypeInfo& type) {
  // Copied out under the lock, so that the slow file work below runs without holding it.
  std::filesystem::path folder;
  {
    ResourceState& state = State();
    std::lock_guard lock(state.mutex);
    folder = state.folder;
  }
  const std::filesystem::path base = folder / "Resources" / CheckedRelative(path);
  const TypeInfo* text_type = TypeRegistry::Global().Find("TextAsset");
  if (text_type && type.IsSameOrDerivedFrom(*text_type)) return LoadText(base, type);

  const std::filesystem::path file = WithExtension(base, ".json");
  if (!IsFile(file)) return nullptr;
  std::shared_ptr<Asset> asset = LoadAssetFile(file);
  const TypeInfo* loaded = TypeRegistry::Global().TypeOf(*asset);
  if (!loaded || !loaded->IsSameOrDerivedFrom(type)) return nullptr;
  return asset;
}

}  // namespace platform
