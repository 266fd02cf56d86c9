// The raw image of a code module: a shared object (ELF) for the running machine.
#pragma once

#include <cstdint>
#include <span>

namespace platform::runtime {

// Raises ModuleError with the reason unless the headers describe a shared object for this machine
// that lies wholly within `image`. The dynamic loader takes the headers on trust, and dies of SIGBUS
// on an image that was cut short. Safe on any bytes; it guards against accidents, whereas only the
// content system's integrity check says that the code may be trusted.
void CheckModuleImage(std::span<const std::uint8_t> image);

}  // namespace platform::runtime
