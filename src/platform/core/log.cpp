#include "platform/core/log.h"

#include <iostream>
#include <mutex>
#include <vector>

#include "platform/core/errors.h"

namespace platform {

namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::shared_ptr<LogSink>> sinks;
};

LogState& State() {
  static LogState state;
  return state;
}

void Send(const LogEntry& entry) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  for (const auto& sink : state.sinks) sink->Write(entry);
}

std::string FormatLine(const LogEntry& entry) {
  return "[" + std::string(LogLevelName(entry.level)) + "] " + entry.text;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
    case LogLevel::Exception:
      return "exception";
  }
  return "?";
}

void Log::Info(std::string_view text) { Send({LogLevel::Info, std::string(text)}); }
void Log::Warning(std::string_view text) { Send({LogLevel::Warning, std::string(text)}); }
void Log::Error(std::string_view text) { Send({LogLevel::Error, std::string(text)}); }
void Log::Exception(const std::exception_ptr& error) {
  Send({LogLevel::Exception, "Unhandled exception: " + DescribeError(error), error});
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  std::erase(state.sinks, sink);
}

TerminalSink::TerminalSink(std::ostream* out) : out_(out ? out : &std::cerr) {}

void TerminalSink::Write(const LogEntry& entry) { *out_ << FormatLine(entry) << '\n' << std::flush; }

FileSink::FileSink(const std::string& path) : file_(path, std::ios::app) {
  if (!file_) throw DataError("Cannot open log file '" + path + "' for writing.");
}

void FileSink::Write(const LogEntry& entry) { file_ << FormatLine(entry) << '\n' << std::flush; }

}  // namespace platform
