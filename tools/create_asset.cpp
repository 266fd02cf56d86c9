// create_asset: makes a new data asset file from an asset-creation menu entry, with the
// defaults of its type.
//
//   create_asset --list
//   create_asset Tovra/Version sample/app/Resources     # writes sample/app/Resources/VersionData.json
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/assets/asset_file.h"
#include "platform/assets/asset_menu.h"
#include "platform/core/errors.h"

namespace {

// The code 2 tells a wrong command line from a failed creation, which gives 1.
int Usage() {
  std::cerr << "usage: create_asset <menu entry> [folder]\n"
               "       create_asset --list\n";
  return 2;
}

// One entry a line, its three columns parted by tabs; the first is what Create takes as its menu
// entry.
int List() {
  for (const auto& entry : platform::AssetMenu::Entries())
    std::cout << entry.menu << "\t" << entry.default_name << ".json\t" << entry.type_name << "\n";
  return 0;
}

int Create(const std::string& menu, const std::filesystem::path& folder) {
  const auto entry = platform::AssetMenu::Find(menu);
  if (!entry) {
    std::cerr << "create_asset: unknown menu entry '" << menu << "' (see create_asset --list)\n";
    return 1;
  }
  std::error_code error;
  // With an error code given, a path that cannot be examined counts as no folder and does not
  // raise.
  if (!std::filesystem::is_directory(folder, error)) {
    std::cerr << "create_asset: folder '" << folder.string() << "' does not exist\n";
    return 1;
  }
  const std::filesystem::path file = folder / (entry->default_name + ".json");
  // Made before the file is opened, so an error here leaves no empty file behind.
  const std::string text = platform::WriteAsset(*entry->CreateAsset());

  // "x": the open itself refuses an existing file, so a concurrent writer cannot be overwritten.
  std::FILE* out = std::fopen(file.string().c_str(), "wx");
  if (!out) {
    if (errno == EEXIST)
      std::cerr << "create_asset: '" << file.string() << "' already exists; not overwritten\n";
    else
      std::cerr << "create_asset: cannot create '" << file.string() << "': " << std::strerror(errno) << "\n";
    return 1;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  // Closes the file even after a failed write, and checks the result: buffered text may reach a
  // full disk only now.
  const bool closed = std::fclose(out) == 0;
  if (!written || !closed) {
    std::cerr << "create_asset: writing '" << file.string() << "' failed\n";
    // Removes the partial file, which would otherwise block the next try as already existing. It
    // can only be this run's own, as the open refused any other.
    std::filesystem::remove(file, error);
    return 1;
  }
  std::cout << file.string() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 2 && std::string(argv[1]) == "--list") return List();
    // Anything else that starts with "-" gets the usage text, as does --list with a further
    // argument.
    if (argc < 2 || argc > 3 || std::string(argv[1]).starts_with("-")) return Usage();
    return Create(argv[1], argc == 3 ? std::filesystem::path(argv[2]) : std::filesystem::path("."));
  } catch (const std::exception& e) {
    std::cerr << "create_asset: " << e.what() << "\n";
    return 1;
  }
}
