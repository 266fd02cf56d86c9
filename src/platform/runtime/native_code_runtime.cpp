#include "platform/runtime/native_code_runtime.h"

#include <dlfcn.h>

#include <system_error>

#include "platform/core/errors.h"
#include "platform/core/text.h"
#include "platform/runtime/metadata_image.h"
#include "platform/runtime/module_image.h"
#include "platform/runtime/module_table.h"
#include "platform/runtime/sealed_file.h"

namespace platform::runtime {

namespace {

// The loader's text opens with the path, which tells a reader nothing.
std::string LoaderError(const std::string& path) {
  const std::string text = dlerror();
  const std::string prefix = path + ": ";
  return text.starts_with(prefix) ? text.substr(prefix.size()) : text;
}

void* OpenLibrary(std::span<const std::uint8_t> image) {
  try {
    SealedFile file(image);
    const std::string path = file.Path();
    // Now, so that a symbol the host lacks fails the load and not some later call; local, so that
    // no module binds to the names of another.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) throw ModuleError("The dynamic loader refuses the image: " + LoaderError(path));
    // The loader remembers a library by its path: a later image under this one would not be read.
    file.KeepForever();
    return library;
  } catch (const std::system_error& error) {
    throw ModuleError(Format("The image cannot be handed to the dynamic loader: {0}", error.what()));
  }
}

const ModuleTable& FindTable(void* library) {
  const void* table = dlsym(library, kModuleTableSymbol);
  if (!table) throw ModuleError("The image exports no table of its types: it lacks a TOVRA_CODE_MODULE declaration.");
  const auto version = *static_cast<const std::uint32_t*>(table);
  if (version != kModuleInterfaceVersion)
    throw ModuleError(Format("The module is built for interface version {0}, but this host has version {1}.", version,
                             kModuleInterfaceVersion));
  return *static_cast<const ModuleTable*>(table);
}

// Modules are linked so that the loader leaves their initialisers to us (cmake/code_module.ld): an
// error raised inside the loader cannot be caught, and would end the process.
void RunStaticInitialisers(const ModuleTable& table) {
  try {
    for (const StaticInitialiser initialise : std::span(table.initialisers_begin, table.initialisers_end)) initialise();
  } catch (...) {
    throw ModuleError(Format("A static initialiser of the module '{0}' failed. Cause: {1}", table.name,
                             DescribeError(std::current_exception())));
  }
}

}  // namespace

RegistrationResult NativeCodeRuntime::RegisterMetadata(std::span<const std::uint8_t> image, MetadataMode mode) {
  const std::optional<MetadataImage> metadata = ReadMetadataImage(image);
  if (!metadata) return RegistrationResult::BAD_IMAGE;
  if (!HostCarries(metadata->module)) return RegistrationResult::AOT_ASSEMBLY_NOT_FIND;
  std::lock_guard lock(mutex_);
  if (metadata_by_module_.contains(metadata->module)) return RegistrationResult::HOMOLOGOUS_ASSEMBLY_HAS_LOADED;
  if (mode != MetadataMode::Consistent && mode != MetadataMode::SuperSet)
    return RegistrationResult::INVALID_HOMOLOGOUS_MODE;
  metadata_by_module_[metadata->module].assign(image.begin(), image.end());
  return RegistrationResult::OK;
}

std::shared_ptr<CodeModule> NativeCodeRuntime::LoadModule(std::span<const std::uint8_t> image) {
  CheckModuleImage(image);
  const ModuleTable& table = FindTable(OpenLibrary(image));
  RunStaticInitialisers(table);
  return std::make_shared<CodeModule>(table.name, table.list_types());
}

}  // namespace platform::runtime
