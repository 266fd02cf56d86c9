// Reads back what the code under test wrote to the engine log.
//
//   tovra_test::ScopedLogCapture log;
//   EXPECT_EQ(log->Count(platform::LogLevel::Exception), 0u);
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace tovra_test {

// Keeps every line for tests to read back.
class CaptureSink : public platform::LogSink {
 public:
  void Write(const platform::LogEntry& entry) override;
  std::vector<platform::LogEntry> entries() const;
  // Texts of the lines at one level, in order.
  std::vector<std::string> Lines(platform::LogLevel level) const;
  // Texts of all lines, in order, of every level.
  std::vector<std::string> AllLines() const;
  std::size_t Count(platform::LogLevel level) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<platform::LogEntry> entries_;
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

}  // namespace tovra_test
