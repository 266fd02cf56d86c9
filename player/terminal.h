// Key presses for the player, read from stdin without ever blocking a frame. On a terminal,
// stdin is switched to raw mode for the life of the KeyInput and put back on every way out
// (return, exit, the stop signals, crashes); otherwise stdin is read line by line, one key per line.
//
//   player::KeyInput keys;
//   keys.Poll();
//   if (auto key = keys.Next()) { /* 1..9 */ }
#pragma once

#include <csignal>
#include <deque>
#include <optional>

namespace player {

// SIGINT, SIGTERM, SIGHUP and SIGPIPE put the terminal back at once and are remembered here;
// the player ends its loop when it sees one.
void InstallStopSignals();
// The signal that asked the player to stop, or 0.
int StopSignal() noexcept;
const char* SignalName(int signal) noexcept;

class KeyInput {
 public:
  KeyInput();  // reads stdin
  explicit KeyInput(int fd);
  ~KeyInput();
  KeyInput(const KeyInput&) = delete;
  KeyInput& operator=(const KeyInput&) = delete;

  // Takes in whatever stdin holds now; digits 1..9 become key presses, in order.
  void Poll();
  // The oldest key press not yet consumed.
  std::optional<int> Next() const;
  void Consume();

 private:
  void TakeBytes(const char* bytes, std::size_t count);

  int fd_;
  bool raw_ = false;
  bool at_end_ = false;
  // The key of the line being read: its first digit.
  std::optional<int> line_key_;
  std::deque<int> keys_;
};

}  // namespace player
