// Engine application services: platform name, network reachability, opening a link outside
// the app, quitting, screen size. An interface with one default implementation (the
// player's); tests install doubles through Application::SetServices.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class NetworkReachability { NotReachable, CarrierNetwork, LocalNetwork };

std::string_view EnumName(NetworkReachability reachability);
// Parses an EnumName text; raises ArgumentError naming the text.
NetworkReachability ParseNetworkReachability(std::string_view text);

class AppServices {
 public:
  virtual ~AppServices() = default;
  // The running platform's name ("Android", "Linux").
  virtual std::string PlatformName() const = 0;
  virtual NetworkReachability Reachability() const = 0;
  // Asks the platform to open a link outside the app; reports nothing back.
  virtual void OpenLink(const std::string& url) = 0;
  virtual void Quit(int exit_code) = 0;
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
};

class Application {
 public:
  // The installed services; raises InvalidOperationError when none are installed.
  static AppServices& Services();
  static void SetServices(std::shared_ptr<AppServices> services);

  static std::string platform_name() { return Services().PlatformName(); }
  static NetworkReachability reachability() { return Services().Reachability(); }
  static int screen_width() { return Services().ScreenWidth(); }
  static int screen_height() { return Services().ScreenHeight(); }
  static void OpenLink(const std::string& url) { Services().OpenLink(url); }
  static void Quit(int exit_code = 0) { Services().Quit(exit_code); }
};

// The player's services: reachability read from the operating system (or a configured
// override), links handed as one argument to the desktop's opener without a shell, quitting
// by ending the main frame loop with the exit code.
class PlayerAppServices : public AppServices {
 public:
  struct Settings {
    std::string platform_name = "Linux";
    // When set, reported instead of what the operating system says.
    std::optional<NetworkReachability> reachability_override;
    // Reported as not reachable until this much unscaled frame time has passed.
    double unreachable_for_seconds = 0;
    std::string opener = "xdg-open";
    int screen_width = 1280;
    int screen_height = 720;
  };

  explicit PlayerAppServices(Settings settings);

  std::string PlatformName() const override { return settings_.platform_name; }
  NetworkReachability Reachability() const override;
  void OpenLink(const std::string& url) override;
  void Quit(int exit_code) override;
  int ScreenWidth() const override { return settings_.screen_width; }
  int ScreenHeight() const override { return settings_.screen_height; }

  // What the operating system reports: reachable through a local network when a
  // non-loopback interface is up with a default route, otherwise not reachable.
  static NetworkReachability OperatingSystemReachability();

 private:
  Settings settings_;
};

}  // namespace platform
