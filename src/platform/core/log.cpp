#include "platform/core/log.h"

#include <algorithm>
#include <iostream>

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

std::string FormatLine(const LogEntry& entry) {
  return "[" + std::string(LogLevelName(entry.level)) + "] " + entry.text;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  LogEntry entry{level, std::string(text)};
  std::lock_guard lock(state.mutex);
  for (const auto& sink : state.sinks) sink->Write(entry);
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::Exception(const std::exception_ptr& error) {
  Write(LogLevel::Exception, "Unhandled exception: " + DescribeError(error));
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

void Log::ClearSinks() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.sinks.clear();
}

TerminalSink::TerminalSink(std::ostream* out) : out_(out ? out : &std::cerr) {}

void TerminalSink::Write(const LogEntry& entry) { *out_ << FormatLine(entry) << '\n' << std::flush; }

FileSink::FileSink(const std::string& path) : file_(path, std::ios::app) {
  if (!file_) throw DataError("Cannot open log file '" + path + "' for writing.");
}

void FileSink::Write(const LogEntry& entry) { file_ << FormatLine(entry) << '\n' << std::flush; }

void CaptureSink::Write(const LogEntry& entry) {
  std::lock_guard lock(mutex_);
  entries_.push_back(entry);
}

std::vector<LogEntry> CaptureSink::entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<std::string> CaptureSink::Lines(LogLevel level) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> lines;
  for (const auto& e : entries_)
    if (e.level == level) lines.push_back(e.text);
  return lines;
}

std::vector<std::string> CaptureSink::AllLines() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> lines;
  for (const auto& e : entries_) lines.push_back(e.text);
  return lines;
}

std::size_t CaptureSink::Count(LogLevel level) const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

void CaptureSink::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

ScopedLogCapture::ScopedLogCapture() : sink_(std::make_shared<CaptureSink>()) { Log::AddSink(sink_); }
ScopedLogCapture::~ScopedLogCapture() { Log::RemoveSink(sink_); }

}  // namespace platform
