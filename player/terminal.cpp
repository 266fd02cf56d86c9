#include "terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace player {

namespace {

// Written before raw mode is entered and read by signal handlers: plain globals, set once.
termios g_saved_mode{};
int g_raw_fd = -1;
volatile std::sig_atomic_t g_raw_active = 0;
volatile std::sig_atomic_t g_stop_signal = 0;

// Async-signal-safe: tcsetattr is, and the globals are only flags.
void RestoreTerminal() noexcept {
  if (g_raw_active) {
    tcsetattr(g_raw_fd, TCSANOW, &g_saved_mode);
    g_raw_active = 0;
  }
}

extern "C" void OnStopSignal(int signal) {
  RestoreTerminal();
  g_stop_signal = signal;
}

extern "C" void RestoreAtExit() { RestoreTerminal(); }

// A crash must not leave the shell in raw mode either: put the terminal back, then let the
// signal do what it would have done (the handler is reset on entry).
extern "C" void OnCrashSignal(int signal) {
  RestoreTerminal();
  raise(signal);
}

void InstallCrashRestore() {
  struct sigaction action {};
  action.sa_handler = OnCrashSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(signal, &action, nullptr);
}

}  // namespace

void InstallStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  // SIGHUP: the terminal went away; SIGPIPE: whoever read stdout did. Both end the run too.
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaction(signal, &action, nullptr);
}

const char* SignalName(int signal) noexcept {
  switch (signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
    case SIGPIPE:
      return "SIGPIPE";
  }
  return "a signal";
}

int StopSignal() noexcept { return g_stop_signal; }

KeyInput::KeyInput() : KeyInput(STDIN_FILENO) {}

KeyInput::KeyInput(int fd) : fd_(fd) {
  if (isatty(fd_) != 1) return;
  termios mode{};
  if (tcgetattr(fd_, &mode) != 0) return;
  g_saved_mode = mode;
  g_raw_fd = fd_;
  static const bool registered = [] {
    InstallCrashRestore();
    return std::atexit(RestoreAtExit) == 0;
  }();
  (void)registered;
  // Keys arrive one by one without echo; Ctrl-C still raises SIGINT.
  mode.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  mode.c_cc[VMIN] = 0;
  mode.c_cc[VTIME] = 0;
  g_raw_active = 1;
  if (tcsetattr(fd_, TCSANOW, &mode) != 0) {
    g_raw_active = 0;
    return;
  }
  raw_ = true;
}

KeyInput::~KeyInput() {
  if (raw_) RestoreTerminal();
}

void KeyInput::Poll() {
  // A bounded number of reads per frame: a flood on stdin cannot hold up the frame.
  for (int round = 0; round < 16 && !at_end_; ++round) {
    pollfd entry{fd_, POLLIN, 0};
    const int ready = poll(&entry, 1, 0);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return;
    if (entry.revents & POLLNVAL) {
      at_end_ = true;
      return;
    }
    if (!(entry.revents & (POLLIN | POLLHUP | POLLERR))) return;
    char buffer[512];
    const ssize_t count = read(fd_, buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) return;
      at_end_ = true;  // an unreadable stdin just means no more keys
      return;
    }
    if (count == 0) {
      // End of input is no error: a last line without its newline still counts.
      if (line_key_) keys_.push_back(*line_key_);
      line_key_.reset();
      at_end_ = true;
      return;
    }
    TakeBytes(buffer, static_cast<std::size_t>(count));
  }
}

void KeyInput::TakeBytes(const char* bytes, std::size_t count) {
  if (raw_) {
    for (std::size_t i = 0; i < count; ++i) {
      // An escape sequence (arrow keys, function keys) carries digits that are not key presses.
      if (bytes[i] == '\x1b') return;
      if (bytes[i] >= '1' && bytes[i] <= '9') keys_.push_back(bytes[i] - '0');
    }
    return;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (bytes[i] == '\n') {
      if (line_key_) keys_.push_back(*line_key_);
      line_key_.reset();
    } else if (!line_key_ && bytes[i] >= '1' && bytes[i] <= '9') {
      line_key_ = bytes[i] - '0';
    }
  }
}

std::optional<int> KeyInput::Next() const {
  if (keys_.empty()) return std::nullopt;
  return keys_.front();
}

void KeyInput::Consume() {
  if (!keys_.empty()) keys_.pop_front();
}

}  // namespace player
