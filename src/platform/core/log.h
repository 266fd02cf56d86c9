// The engine log: info, warning and error lines, plus unhandled exceptions, sent to every
// attached sink. Safe to write from any thread; each line reaches each sink whole.
//
//   platform::Log::Info("Waiting for network");
//   auto capture = std::make_shared<platform::CaptureSink>();
//   platform::Log::AddSink(capture);
#pragma once

#include <exception>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>
#include <fstream>

namespace platform {

enum class LogLevel { Info, Warning, Error, Exception };

std::string_view LogLevelName(LogLevel level);

struct LogEntry {
  LogLevel level;
  std::string text;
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
  static void Write(LogLevel level, std::string_view text);

  static void AddSink(std::shared_ptr<LogSink> sink);
  static void RemoveSink(const std::shared_ptr<LogSink>& sink);
  static void ClearSinks();
};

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

// Keeps every line for tests to read back.
class CaptureSink : public LogSink {
 public:
  void Write(const LogEntry& entry) override;
  std::vector<LogEntry> entries() const;
  // Texts of the lines at one level, in order.
  std::vector<std::string> Lines(LogLevel level) const;
  // Texts of all lines, in order, of every level.
  std::vector<std::string> AllLines() const;
  std::size_t Count(LogLevel level) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
};

// Attaches a CaptureSink for the lifetime of the guard.
class ScopedLogCapture {
 public:
  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
  CaptureSink& operator*() const { return *sink_; }
  CaptureSink* operator->() const { return sink_.get(); }

 private:
  std::shared_ptr<CaptureSink> sink_;
};

}  // namespace platform
