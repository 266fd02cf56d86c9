// build_content: publishes a folder of assets as content that any static web server can serve
// (see docs/content.md). The same input gives the same bytes, and nothing is written unless every
// asset loads.
//
//   build_content sample/content manifest.json /srv/content --built-in-catalog app/catalog.json
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/assets/asset_library.h"
#include "platform/content/catalog.h"
#include "platform/content/content_folder.h"
#include "platform/core/file.h"
#include "platform/scene/layers.h"
#include "platform/storage/type_info.h"

namespace {

namespace fs = std::filesystem;
using platform::AssetKind;
using platform::DataError;
using platform::ValueReader;

constexpr const char* kUsage =
    "usage: build_content <asset folder> <manifest> <output folder> [options]\n"
    "  --built-in-catalog <file>    also write the catalog there, for the app to ship\n"
    "  --layers-from <player.json>  the app's layer names, for assets that use them\n";

// Goes into the catalog as it stands, braces included, so the catalog is not tied to one server's
// address.
constexpr const char* kLoadPathRoot = "{Brenn.cdn_url}";

struct Options {
  fs::path asset_folder;
  fs::path manifest;
  fs::path output_folder;
  std::optional<fs::path> built_in_catalog;
  std::optional<fs::path> player_settings;
};

// An asset on its way into the catalog. ListSources fills in the key, file and labels, Build the
// bytes, and FindReferences the keys it refers to; WriteCatalog needs them all.
struct Source {
  std::string key;
  fs::path file;
  std::vector<std::string> labels = {};
  std::string bytes = {};
  std::set<std::string> refers_to = {};

  // The comparison is exact: "A.json" is Data, while "A.JSON" and "A.txt" are Bytes.
  AssetKind kind() const { return file.extension() == ".json" ? AssetKind::Data : AssetKind::Bytes; }
};

// Gives nothing when the arguments do not fit the usage. Options may stand before, between or
// after the three paths, and the last one wins if an option is repeated.
std::optional<Options> ParseOptions(const std::vector<std::string>& args) {
  Options options;
  std::vector<fs::path> paths;
  for (auto arg = args.begin(); arg != args.end(); ++arg) {
    // An option that comes last has no value, so it falls through to the test for a leading "-"
    // and is refused. Otherwise the next argument is taken as the value, whatever it looks like.
    const bool has_value = arg + 1 != args.end();
    if (*arg == "--built-in-catalog" && has_value)
      options.built_in_catalog = *++arg;
    else if (*arg == "--layers-from" && has_value)
      options.player_settings = *++arg;
    else if (arg->empty() || arg->starts_with("-"))
      return std::nullopt;
    else
      paths.emplace_back(*arg);
  }
  if (paths.size() != 3) return std::nullopt;
  options.asset_folder = paths[0];
  options.manifest = paths[1];
  options.output_folder = paths[2];
  return options;
}

// Sets names that the whole process shares, so it has to run before FindReferences loads assets
// that use them.
void UseLayerNames(const fs::path& player_settings) {
  const platform::JsonDocument document = platform::ReadJsonFile(player_settings);
  const platform::StoredFile file(player_settings.string());
  std::vector<std::string> names;
  ReadMemberIfGiven(ValueReader(*document, file), "layers", names);
  platform::Layers::SetAppNames(names);
}

// The files below `folder` by key, leaving out hidden files and folders.
std::map<std::string, fs::path> FindFiles(const fs::path& folder) {
  if (!fs::is_directory(folder)) throw DataError(folder.string() + ": the asset folder does not exist");
  // Sorted by key, so the order in which the file system lists a folder has no effect on the
  // catalog.
  std::map<std::string, fs::path> files;
  for (fs::recursive_directory_iterator item(folder, fs::directory_options::follow_directory_symlink), end; item != end;
       ++item) {
    if (item->path().filename().string().starts_with(".")) {
      // Keeps the walk out of a hidden folder.
      item.disable_recursion_pending();
    } else if (!item->is_directory()) {
      // The path below the folder, with forward slashes and without its last extension:
      // "Notes/Hello.txt" gives "Notes/Hello".
      const std::string key = item->path().lexically_relative(folder).replace_extension().generic_string();
      // Keys carry no extension, so Hello.txt and Hello.json in one folder clash. That raises, as
      // neither could be chosen over the other.
      const auto [other, added] = files.emplace(key, item->path());
      if (!added)
        throw DataError(item->path().string() + " and " + other->second.string() + " both have the key '" + key + "'");
    }
  }
  return files;
}

// In catalog order: what the manifest lists, as it lists it, then the other files by key.
std::vector<Source> ListSources(const fs::path& manifest, std::map<std::string, fs::path> files) {
  const platform::JsonDocument document = platform::ReadJsonFile(manifest);
  const platform::StoredFile stored(manifest.string());
  const ValueReader root(*document, stored);
  // Keys other than the named ones are refused, so a misspelt one is not passed over in silence.
  root.AllowKeys({"assets"});
  const ValueReader list = root.Member("assets");

  std::vector<Source> sources;
  std::set<std::string> listed;
  for (std::size_t i = 0, count = list.ArraySize(); i < count; ++i) {
    const ValueReader item = list.Element(i);
    item.AllowKeys({"key", "file", "labels"});
    const std::string key = item.Member("key").AsText();
    if (!listed.insert(key).second) item.Fail("the key '" + key + "' is listed twice");
    // A given file is relative to the manifest, not to the asset folder. It takes the place of a
    // file found under that key, or adds one that the asset folder lacks.
    if (const auto file = item.FindMember("file")) files[key] = manifest.parent_path() / file->AsText();
    // Takes the entry out of the map, so that what remains after the loop is just what the
    // manifest did not list.
    const auto found = files.extract(key);
    if (!found) item.Fail("the asset folder has no file with the key '" + key + "'");
    sources.push_back({key, found.mapped()});
    ReadMemberIfGiven(item, "labels", sources.back().labels);
  }
  for (const auto& [key, file] : files) sources.push_back({key, file});
  return sources;
}

// Loads every data asset as the app will: that checks it, and tells which of its texts are keys.
void FindReferences(std::vector<Source>& sources) {
  std::map<std::string, Source*> by_key;
  // These point into the vector, which must not grow or be reordered while the map is in use.
  for (Source& source : sources) by_key[source.key] = &source;
  // Serves the library from the bytes already read, not from the disk, so what is checked is what
  // gets published. A key outside the sources gives nothing.
  const auto file_of = [&](const std::string& key) -> std::optional<platform::AssetFile> {
    const auto found = by_key.find(key);
    if (found == by_key.end()) return std::nullopt;
    const Source& source = *found->second;
    const std::string origin = source.file.string();
    if (source.kind() == AssetKind::Bytes) return platform::AssetFile{origin, nullptr, source.bytes};
    return platform::AssetFile{origin, platform::ParseJson(source.bytes, origin)};
  };
  // A set, so an asset that names the same key twice refers to it once, and the references come
  // out sorted.
  const auto note = [&](const std::string& from, const std::string& to) { by_key.at(from)->refers_to.insert(to); };

  platform::AssetLibrary library;
  // Bytes assets are not loaded for themselves: they hold no fields that could refer to others.
  for (const Source& source : sources)
    if (source.kind() == AssetKind::Data) library.Load(source.key, file_of, note);
  library.Clear();
}

std::string WriteCatalog(const std::vector<Source>& sources) {
  std::vector<platform::CatalogEntry> entries;
  for (const Source& source : sources) {
    // The load path comes from the content, not the key: changed bytes get a new path, and two
    // assets with equal bytes share one.
    const auto digest = platform::Digest::Of(source.bytes);
    entries.push_back({.key = source.key,
                       .labels = source.labels,
                       .kind = source.kind(),
                       .load_path = FileAt(kLoadPathRoot, digest),
                       .size = source.bytes.size(),
                       .digest = digest,
                       .refers_to = {source.refers_to.begin(), source.refers_to.end()}});
  }
  return platform::Catalog::Write(entries);
}

// Everything up to the parsed catalog happens in memory, so an asset or manifest that raises
// leaves the output folder untouched.
void Build(const Options& options) {
  if (options.player_settings) UseLayerNames(*options.player_settings);
  std::vector<Source> sources = ListSources(options.manifest, FindFiles(options.asset_folder));
  // Reads each file once. The references, the digest and the published file all come from these
  // same bytes.
  for (Source& source : sources) source.bytes = platform::ReadFile(source.file);
  FindReferences(sources);
  const std::string catalog_bytes = WriteCatalog(sources);
  // Read back, so that no catalog is published which the app would refuse.
  const auto catalog = platform::Catalog::Parse(catalog_bytes, "The catalog of " + options.asset_folder.string());

  const fs::path& output = options.output_folder;
  // Assets go first, then the catalog, and the hash file last. The hash therefore never points to
  // a catalog whose files are still to be written, and a failure on the way leaves the former hash
  // file in place.
  for (const Source& source : sources)
    platform::StoreFile(FileAt(output, catalog.Find(source.key)->digest), source.bytes);
  platform::StoreFile(FileAt(output, catalog.digest()), catalog_bytes);
  // The same bytes as the published catalog, so the two have one digest.
  if (options.built_in_catalog) platform::StoreFile(*options.built_in_catalog, catalog_bytes);
  StoreHashFile(output, catalog.digest());
  std::cout << output.string() << ": catalog " << catalog.digest().text() << ", assets: " << sources.size() << "\n";
}

}  // namespace

// Returns 0 when published, 1 when building fails and 2 when the arguments do not fit. The range
// from argv + 1 leaves out the program's name.
int main(int argc, char** argv) {
  const std::optional<Options> options = ParseOptions({argv + 1, argv + argc});
  if (!options) {
    std::cerr << kUsage;
    return 2;
  }
  try {
    Build(*options);
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "build_content: " << error.what() << "\n";
    return 1;
  }
}
