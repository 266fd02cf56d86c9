// What the player shows in the terminal: the scene's active UI widgets turned into lines
// (BuildScreen), and the display that keeps that block on the terminal (Display).
//
//   player::Display display(player::Display::ForStandardStreams());
//   display.Show(player::BuildScreen(world).lines);
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "platform/scene/world.h"
#include "platform/ui/widgets.h"

namespace player {

struct Screen {
  std::vector<std::string> lines;
  // The numbered buttons in drawing order: key 1 is buttons[0].
  std::vector<std::weak_ptr<platform::ui::Button>> buttons;
};

// Walks the active objects depth first in scene order. A text shows its text, a slider a
// progress bar, a button "[n] <label>" (its own subtree is not shown again); inactive objects
// and disabled components are skipped.
Screen BuildScreen(const platform::World& world);

// "[##########----------]" for 0.5, `cells` wide between the brackets.
std::string ProgressBar(float normalized, int cells = 20);

// Terminal columns taken by a UTF-8 text (wide East Asian characters take two).
int DisplayWidth(std::string_view text);

// Keeps the screen block on stdout. On a terminal the block is redrawn in place; otherwise it
// is printed as plain lines whenever it differs from the block printed last, so a log of the
// run shows each distinct screen once. Log lines pass through WriteAround, which lifts the
// in-place block off the terminal while the line is written and puts it back under it.
// Thread-safe: log lines come from any thread.
class Display {
 public:
  struct Streams {
    std::ostream* out;
    bool out_is_terminal;
    bool err_is_terminal;
    int out_fd;  // for the terminal width
  };
  static Streams ForStandardStreams();

  explicit Display(Streams streams);

  void Show(const std::vector<std::string>& lines);
  void WriteAround(const std::function<void()>& write);

 private:
  void EraseLocked();
  void DrawLocked();
  int Columns() const;

  std::mutex mutex_;
  Streams streams_;
  std::vector<std::string> shown_;
  bool printed_any_ = false;
  int rows_on_screen_ = 0;
};

}  // namespace player
