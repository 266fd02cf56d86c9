#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/app/application.h"
#include "platform/app/route_table.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/loop/frame_loop.h"

extern char** environ;

namespace platform {

namespace {

constexpr unsigned long kRouteUp = 0x1;  // RTF_UP in the kernel's route flags

std::string ErrnoText(int code) { return std::error_code(code, std::generic_category()).message(); }

// Names of the interfaces that are up and not loopback; none when the list cannot be read.
std::optional<std::set<std::string>> UpInterfaces() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return std::nullopt;
  std::set<std::string> names;
  for (const ifaddrs* it = list; it != nullptr; it = it->ifa_next)
    if (it->ifa_name != nullptr && (it->ifa_flags & IFF_UP) && !(it->ifa_flags & IFF_LOOPBACK))
      names.insert(it->ifa_name);
  freeifaddrs(list);
  return names;
}

// Without a readable route table: any running non-loopback interface with an address counts.
bool AnyInterfaceWithAddress() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (const ifaddrs* it = list; it != nullptr && !found; it = it->ifa_next) {
    if (it->ifa_addr == nullptr) continue;
    const int family = it->ifa_addr->sa_family;
    found = (family == AF_INET || family == AF_INET6) && (it->ifa_flags & IFF_UP) && (it->ifa_flags & IFF_RUNNING) &&
            !(it->ifa_flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return found;
}

std::optional<std::string> ReadFile(const char* path) {
  std::ifstream file(path);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

bool HasDefaultRoute(std::string_view route_table, const std::function<bool(std::string_view)>& usable) {
  std::istringstream lines{std::string(route_table)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string iface, destination, gateway, flags, refcnt, use, metric, mask;
    if (!(fields >> iface >> destination >> gateway >> flags >> refcnt >> use >> metric >> mask)) continue;
    char* end = nullptr;
    const unsigned long dest_value = std::strtoul(destination.c_str(), &end, 16);
    if (*end != '\0') continue;  // the header line
    const unsigned long flag_value = std::strtoul(flags.c_str(), &end, 16);
    if (*end != '\0') continue;
    const unsigned long mask_value = std::strtoul(mask.c_str(), &end, 16);
    if (*end != '\0') continue;
    if (dest_value == 0 && mask_value == 0 && (flag_value & kRouteUp) && usable(iface)) return true;
  }
  return false;
}

PlayerAppServices::PlayerAppServices(Settings settings) : settings_(std::move(settings)) {
  if (!(settings_.unreachable_for_seconds >= 0) || !std::isfinite(settings_.unreachable_for_seconds))
    throw ArgumentOutOfRangeError("unreachable_for_seconds must be a finite number of seconds, zero or more.");
}

NetworkReachability PlayerAppServices::Reachability() const {
  if (settings_.unreachable_for_seconds > 0) {
    // Unscaled time, so that a paused or slowed game still gets its network back on schedule.
    const FrameLoop* loop = FrameLoop::Main();
    const double elapsed = loop != nullptr ? loop->unscaled_time() : 0.0;
    if (elapsed < settings_.unreachable_for_seconds) return NetworkReachability::NotReachable;
  }
  if (settings_.reachability_override) return *settings_.reachability_override;
  return OperatingSystemReachability();
}

NetworkReachability PlayerAppServices::OperatingSystemReachability() {
  const std::optional<std::string> table = ReadFile("/proc/net/route");
  if (!table) return AnyInterfaceWithAddress() ? NetworkReachability::LocalNetwork : NetworkReachability::NotReachable;
  const std::optional<std::set<std::string>> up = UpInterfaces();
  const bool routed = HasDefaultRoute(*table, [&](std::string_view iface) {
    if (iface == "lo") return false;
    // Without the interface list the route's own up flag has to do.
    return !up || up->count(std::string(iface)) > 0;
  });
  return routed ? NetworkReachability::LocalNetwork : NetworkReachability::NotReachable;
}

void PlayerAppServices::OpenLink(const std::string& url) {
  const std::string& opener = settings_.opener;
  // The link comes from published content: one that begins with '-' would reach the opener
  // as an option of its own instead of a link.
  if (!url.empty() && url.front() == '-') {
    Log::Warning("Not opening '" + url + "': a link may not begin with '-'.");
    return;
  }
  posix_spawn_file_actions_t actions;
  if (const int rc = posix_spawn_file_actions_init(&actions); rc != 0) {
    Log::Warning("Cannot open '" + url + "' with '" + opener + "': " + ErrnoText(rc) + ".");
    return;
  }
  // The opener must not consume the key presses meant for the app.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // The link is one argument of its own: no shell ever sees it.
  std::string program = opener;
  std::string link = url;
  std::vector<char*> argv{program.data(), link.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    Log::Warning("Cannot open '" + url + "': the opener '" + opener + "' could not be started: " + ErrnoText(rc) + ".");
    return;
  }
  // Reap the opener whenever it ends, without holding up the frame loop.
  try {
    std::thread([pid] {
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error& error) {
    Log::Warning("The opener '" + opener + "' was started, but it cannot be waited for: " + error.what() + ".");
  }
}

void PlayerAppServices::Quit(int exit_code) { FrameLoop::Require().RequestQuit(exit_code); }

}  // namespace platform
