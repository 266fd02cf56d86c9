// Reads the kernel's IPv4 route table (the text of /proc/net/route) to tell whether traffic
// can leave the machine: PlayerAppServices asks it before falling back to the interface list.
//
//   bool out = platform::HasDefaultRoute(text, [](std::string_view iface) { return iface != "lo"; });
#pragma once

#include <functional>
#include <string_view>

namespace platform {

// True when the table holds a default route (destination and mask 0) that is marked up and
// goes through an interface for which `usable` answers true. The header line and lines that
// do not parse are ignored.
bool HasDefaultRoute(std::string_view route_table, const std::function<bool(std::string_view)>& usable);

}  // namespace platform
