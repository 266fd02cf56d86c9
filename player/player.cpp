#include "player.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "content_scope.h"
#include "graphics.h"
#include "platform/app/application.h"
#include "platform/assets/resources.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/loop/frame_loop.h"
#include "platform/runtime/native_code_runtime.h"
#include "platform/scene/layers.h"
#include "platform/scene/world.h"
#include "screen.h"
#include "snapshots.h"
#include "terminal.h"

namespace player {

namespace {

using platform::Log;

// A stored file may be found faulty only when the running app loads it; that is bad input still.
int ExitCodeFor(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const platform::DataError&) {
    return kExitBadInput;
  } catch (...) {
    return kExitUnhandledException;
  }
}

// The player's log line to stderr. Seeing an unhandled exception is what ends the run: the engine
// keeps running after one, a headless player should not.
class PlayerLogSink : public platform::LogSink {
 public:
  explicit PlayerLogSink(Display& display) : display_(display) {}

  void Write(const platform::LogEntry& entry) override {
    if (entry.error && failure_code_ == 0) failure_code_ = ExitCodeFor(entry.error);
    display_.WriteAround([&] { terminal_.Write(entry); });
  }

  // The exit code for the first unhandled exception; 0 while there has been none.
  int failure_code() const noexcept { return failure_code_; }

 private:
  Display& display_;
  platform::TerminalSink terminal_;
  std::atomic<int> failure_code_{0};
};

// Attaches the player's sinks and services for one run and detaches them when it ends, after
// the world and the loop (whose teardown may still log) are gone.
class RunScope {
 public:
  RunScope() = default;
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;
  ~RunScope() {
    platform::Resources::SetAppFolder({});
    for (const auto& sink : sinks_) Log::RemoveSink(sink);
    platform::Application::SetServices(nullptr);
    StopGraphics();
    platform::runtime::Runtime::SetCurrent(nullptr);
  }

  void AddSink(std::shared_ptr<platform::LogSink> sink) {
    Log::AddSink(sink);
    sinks_.push_back(std::move(sink));
  }

 private:
  std::vector<std::shared_ptr<platform::LogSink>> sinks_;
};

std::string NumberText(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

platform::PlayerAppServices::Settings ServiceSettings(const Settings& settings) {
  platform::PlayerAppServices::Settings services;
  services.platform_name = settings.platform_name;
  services.reachability_override = settings.reachability;
  services.unreachable_for_seconds = settings.unreachable_for_seconds;
  services.opener = settings.opener;
  services.screen_width = settings.screen_width;
  services.screen_height = settings.screen_height;
  return services;
}

// The oldest key press goes to its button once that button is shown; one press per frame, so
// that the next press meets the screen that the previous one led to.
void PressKey(KeyInput& keys, const Screen& screen) {
  const std::optional<int> key = keys.Next();
  if (!key || static_cast<std::size_t>(*key) > screen.buttons.size()) return;
  keys.Consume();
  const auto button = screen.buttons[static_cast<std::size_t>(*key - 1)].lock();
  if (!platform::IsPresent(button) || !button->interactable) return;
  // A failing listener is the app's error, reported as the engine reports any other.
  platform::RunHook([&] { button->Click(); });
}

// Until the app quits or something stops it; returns the exit code.
int RunFrames(const Settings& settings, platform::World& world, Display& display, const PlayerLogSink& log) {
  platform::FrameLoop& loop = world.loop();
  KeyInput keys;
  Screen screen;
  const auto draw = [&] {
    platform::RunHook([&] {
      screen = BuildScreen(world);
      display.Show(screen.lines);
    });
  };

  const double step = 1.0 / settings.frame_rate;
  const auto step_duration =
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(step));
  const auto start = std::chrono::steady_clock::now();
  auto next_frame = start;
  while (true) {
    if (const int signal = StopSignal()) {
      Log::Info(std::string("Stopped by ") + SignalName(signal) + ".");
      return 128 + signal;
    }

    platform::RunHook([&] { loop.RunFrame(static_cast<float>(step)); });
    draw();
    keys.Poll();
    PressKey(keys, screen);

    if (loop.quit_requested()) {
      draw();
      return loop.exit_code();
    }
    if (const int code = log.failure_code()) {
      draw();
      Log::Error("Stopped after an unhandled exception.");
      return code;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (settings.time_limit_seconds && elapsed.count() >= *settings.time_limit_seconds) {
      Log::Error("Time limit of " + NumberText(*settings.time_limit_seconds) +
                 " seconds (timeLimitSeconds) reached before the app quit.");
      return kExitTimeLimit;
    }

    if (settings.realtime) {
      next_frame += step_duration;
      const auto now = std::chrono::steady_clock::now();
      // After a long stall, go on from now instead of racing through the missed frames.
      if (now - next_frame > 5 * step_duration)
        next_frame = now;
      else
        std::this_thread::sleep_until(next_frame);
    }
  }
}

}  // namespace

int Run(const Settings& settings) {
  Display display(Display::ForStandardStreams());
  RunScope scope;
  const auto terminal = std::make_shared<PlayerLogSink>(display);
  scope.AddSink(terminal);
  if (settings.log_file) {
    try {
      scope.AddSink(std::make_shared<platform::FileSink>((settings.app_folder / *settings.log_file).string()));
    } catch (const platform::DataError& error) {
      Log::Error(error.what());
      return kExitBadInput;
    }
  }
  InstallStopSignals();

  platform::FrameLoop loop;
  const ContentScope content(loop, settings);
  platform::World world(loop);
  platform::runtime::Runtime::SetCurrent(std::make_shared<platform::runtime::NativeCodeRuntime>());
  platform::Layers::SetAppNames(settings.layers);
  platform::Resources::SetAppFolder(settings.app_folder);
  platform::Application::SetServices(std::make_shared<platform::PlayerAppServices>(ServiceSettings(settings)));

  try {
    StartGraphics(settings);
    world.LoadScene(settings.app_folder / settings.start_scene);
  } catch (const platform::DataError& error) {
    Log::Error(error.what());
    return kExitBadInput;
  } catch (...) {
    Log::Exception(std::current_exception());
    return kExitUnhandledException;
  }

  return SaveSnapshots(settings, world, RunFrames(settings, world, display, *terminal));
}

}  // namespace player
