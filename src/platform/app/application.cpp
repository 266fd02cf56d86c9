#include "platform/app/application.h"

#include <mutex>

#include "platform/core/errors.h"

namespace platform {

namespace {

std::mutex g_services_mutex;
std::shared_ptr<AppServices> g_services;

}  // namespace

std::string_view EnumName(NetworkReachability reachability) {
  switch (reachability) {
    case NetworkReachability::NotReachable: return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
  }
  return "?";
}

NetworkReachability ParseNetworkReachability(std::string_view text) {
  for (auto value : {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
                     NetworkReachability::ReachableViaLocalAreaNetwork})
    if (EnumName(value) == text) return value;
  throw ArgumentError("Unknown network reachability '" + std::string(text) +
                      "' (expected NotReachable, ReachableViaCarrierDataNetwork or ReachableViaLocalAreaNetwork).");
}

AppServices& Application::Services() {
  std::lock_guard lock(g_services_mutex);
  if (!g_services) throw InvalidOperationError("No application services are installed.");
  return *g_services;
}

void Application::SetServices(std::shared_ptr<AppServices> services) {
  std::lock_guard lock(g_services_mutex);
  g_services = std::move(services);
}

}  // namespace platform
