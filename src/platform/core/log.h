// The engine log: info, warning and error lines, plus unhandled exceptions, sent to every
// attached sink. Safe to write from any thread; each line reaches each sink whole.
//
//   platform::Log::Info("Waiting for network");
//   platform::Log::AddSink(std::make_shared<platform::TerminalSink>());
#pragma once

#include <exception>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Info, Warning, Error, Exception };

std::string_view LogLevelName(LogLevel level);

struct LogEntry {
  LogLevel level;
  std::string text;
  // The error itself, for a line of level Exception.
  std::exception_ptr error = nullptr;
};

class LogSink {
 public:
  virtual ~LogSink() = default;
  // Called with the log's lock held: sinks see lines one at a time, in order.
  virtual void Write(const LogEntry& entry) = 0;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  // An error that ended a routine with nobody to catch it.
  static void Exception(const std::exception_ptr& error);

  static void AddSink(std::shared_ptr<LogSink> sink);
  static void RemoveSink(const std::shared_ptr<LogSink>& sink);
};

// Runs a hook of the app; an error that it raises is logged as an unhandled exception, so that
// the hooks after it still run.
template <class Hook>
void RunHook(Hook&& hook) {
  try {
    hook();
  } catch (...) {
    Log::Exception(std::current_exception());
  }
}

// Writes "[level] text" lines to a stream (stderr by default).
class TerminalSink : public LogSink {
 public:
  explicit TerminalSink(std::ostream* out = nullptr);
  void Write(const LogEntry& entry) override;

 private:
  std::ostream* out_;
};

// Appends "[level] text" lines to a file, flushed per line.
class FileSink : public LogSink {
 public:
  explicit FileSink(const std::string& path);
  void Write(const LogEntry& entry) override;

 private:
  std::ofstream file_;
};

}  // namespace platform
