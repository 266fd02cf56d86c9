/*
 * Checks that log lines reach the sinks whole, in order and with their level, and that exceptions
 * are described in full. Sinks are added to a log shared by the whole process, so the tests read
 * lines back through a scoped capture and the first one removes the sinks it added.
 */
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/errors.h"
#include "support/log_capture.h"

namespace platform {
namespace {

TEST(LogTest, EverySinkSeesEveryLineInOrder) {
  tovra_test::ScopedLogCapture capture;
  std::ostringstream terminal_out;
  auto terminal = std::make_shared<TerminalSink>(&terminal_out);
  // The process id keeps test runs that overlap from writing to the same file.
  const auto file_path =
      std::filesystem::temp_directory_path() / ("tovra_log_test_" + std::to_string(::getpid()) + ".log");
  // The file's whole content is compared below, so nothing may be left in it from before.
  std::filesystem::remove(file_path);
  auto file = std::make_shared<FileSink>(file_path.string());
  Log::AddSink(terminal);
  Log::AddSink(file);

  Log::Info("one");
  Log::Warning("two");
  Log::Error("three");
  Log::RemoveSink(terminal);
  Log::RemoveSink(file);
  Log::Info("only captured");

  EXPECT_EQ(capture->AllLines(), (std::vector<std::string>{"one", "two", "three", "only captured"}));
  EXPECT_EQ(capture->Lines(LogLevel::Error), std::vector<std::string>{"three"});
  EXPECT_EQ(terminal_out.str(), "[info] one\n[warning] two\n[error] three\n");
  // The sink is still alive here, so its lines must reach the file without waiting for it to be
  // destroyed.
  std::ifstream in(file_path);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), "[info] one\n[warning] two\n[error] three\n");
  std::filesystem::remove(file_path);
}

TEST(LogTest, FileSinkNamesAPathItCannotOpen) {
  try {
    FileSink sink("/nonexistent-dir/x.log");
    ADD_FAILURE();
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent-dir/x.log"), std::string::npos);
  }
}

TEST(LogTest, LinesFromWorkerThreadsArriveWhole) {
  tovra_test::ScopedLogCapture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < 6; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 100; ++i) Log::Info("thread " + std::to_string(t) + " line " + std::to_string(i));
    });
  for (auto& t : threads) t.join();
  const auto lines = capture->AllLines();
  // 6 threads with 100 lines each; a lost or split line would change the count.
  ASSERT_EQ(lines.size(), 600u);
  for (const auto& line : lines) EXPECT_EQ(line.rfind("thread ", 0), 0u) << line;
}

TEST(LogTest, UnhandledExceptionsNameTheKindAndUnwrapInvocationErrors) {
  tovra_test::ScopedLogCapture capture;
  try {
    try {
      throw InvalidOperationError("launcher failed");
    } catch (...) {
      // Inside the handler the current exception is the inner error, so the outer one carries it
      // along.
      throw InvocationError("Run", std::current_exception());
    }
  } catch (...) {
    Log::Exception(std::current_exception());
  }
  const auto lines = capture->Lines(LogLevel::Exception);
  // Both errors belong in one line, with the cause readable next to its wrapper.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("platform::InvocationError"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("platform::InvalidOperationError: launcher failed"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace platform
