/*
 * Holds the one installed set of application services and converts network reachability to and
 * from text. The static calls of Application go through Services, so SetServices has to run before
 * them.
 */
#include "platform/app/application.h"

#include "platform/core/errors.h"
#include "platform/core/service_slot.h"

namespace platform {

namespace {

ServiceSlot<AppServices> g_services;

}  // namespace

std::string_view EnumName(NetworkReachability reachability) {
  switch (reachability) {
    case NetworkReachability::NotReachable:
      return "NotReachable";
    case NetworkReachability::CarrierNetwork:
      return "CarrierNetwork";
    case NetworkReachability::LocalNetwork:
      return "LocalNetwork";
  }
  // Reached only by a value outside the enumerators; ParseNetworkReachability does not accept this
  // text back.
  return "?";
}

// Compares with each EnumName text exactly, so "localnetwork" raises; a new enumerator must join
// this list too.
NetworkReachability ParseNetworkReachability(std::string_view text) {
  for (auto value :
       {NetworkReachability::NotReachable, NetworkReachability::CarrierNetwork, NetworkReachability::LocalNetwork})
    if (EnumName(value) == text) return value;
  throw ArgumentError("Unknown network reachability '" + std::string(text) +
                      "' (expected NotReachable, CarrierNetwork or LocalNetwork).");
}

AppServices& Application::Services() {
  auto services = g_services.Get();
  if (!services) throw InvalidOperationError("No application services are installed.");
  return *services;
}

void Application::SetServices(std::shared_ptr<AppServices> services) { g_services.Set(std::move(services)); }

}  // namespace platform
