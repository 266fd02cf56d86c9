#include "support/log_capture.h"

#include <algorithm>

namespace tovra_test {

void CaptureSink::Write(const platform::LogEntry& entry) {
  std::lock_guard lock(mutex_);
  entries_.push_back(entry);
}

std::vector<platform::LogEntry> CaptureSink::entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<std::string> CaptureSink::Lines(platform::LogLevel level) const {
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

std::size_t CaptureSink::Count(platform::LogLevel level) const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [&](const platform::LogEntry& e) { return e.level == level; }));
}

void CaptureSink::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

ScopedLogCapture::ScopedLogCapture() : sink_(std::make_shared<CaptureSink>()) { platform::Log::AddSink(sink_); }
ScopedLogCapture::~ScopedLogCapture() { platform::Log::RemoveSink(sink_); }

}  // namespace tovra_test
