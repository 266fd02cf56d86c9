// write_metadata: writes the image of supplementary metadata for one of the host's modules, to be
// published under the label "AotDlls".
//
//   write_metadata platform metadata/platform.bytes
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/runtime/metadata_image.h"

namespace {

std::string HostModuleList() {
  std::string list;
  for (const auto module : platform::runtime::kHostModules) list.append(list.empty() ? "" : ", ").append(module);
  return list;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: write_metadata <module> <file>\n  <module> is one of: " << HostModuleList() << "\n";
    return 2;
  }
  const std::string module = argv[1];
  const std::string file = argv[2];
  if (!platform::runtime::HostCarries(module)) {
    std::cerr << "write_metadata: the host carries no module '" << module << "', only: " << HostModuleList() << "\n";
    return 1;
  }
  std::ofstream out(file, std::ios::binary);
  if (!(out << platform::runtime::WriteMetadataImage({module}) << std::flush)) {
    std::cerr << "write_metadata: cannot write '" << file << "': " << std::strerror(errno) << "\n";
    return 1;
  }
  return 0;
}
