/*
 * Flattens the world's UI into text lines and keeps them as one block on the output. BuildScreen
 * collects lines and buttons in a single walk, so the printed numbers match the button list.
 * Display remembers the last block and how many terminal rows it took; Show and WriteAround hold
 * the mutex while they use that state, and the methods ending in Locked expect it to be held.
 */
#include "screen.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace player {

namespace {

using platform::Component;
using platform::SceneObject;
namespace ui = platform::ui;

bool Shown(const Component& component) { return !component.destroyed() && component.enabled(); }

// Keeps empty lines: "a\n" gives "a" and "", and an empty text gives one empty line.
void AddTextLines(const std::string& text, std::vector<std::string>& lines) {
  std::size_t begin = 0;
  while (true) {
    const std::size_t end = text.find('\n', begin);
    lines.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    if (end == std::string::npos) return;
    begin = end + 1;
  }
}

void Visit(const SceneObject& object, Screen& screen) {
  if (object.destroyed() || !object.active()) return;

  // Buttons are looked for before anything is drawn, because a shown button replaces all other
  // output of its object and children. A disabled one does not, and the walk goes on.
  for (const auto& component : object.components()) {
    auto button = std::dynamic_pointer_cast<ui::Button>(component);
    if (!button || !Shown(*button)) continue;
    // The label already shows the button's texts; drawing its subtree as well would repeat them.
    screen.buttons.push_back(button);
    // The button is already in the list, so its size is the new number: the first gets 1.
    screen.lines.push_back("[" + std::to_string(screen.buttons.size()) + "] " + button->Label());
    return;
  }

  for (const auto& component : object.components()) {
    if (!Shown(*component)) continue;
    if (const auto* text = dynamic_cast<const ui::Text*>(component.get()))
      AddTextLines(text->text(), screen.lines);
    else if (const auto* slider = dynamic_cast<const ui::Slider*>(component.get()))
      screen.lines.push_back(ProgressBar(slider->fraction()));
  }
  for (const platform::Transform* child : object.transform().children()) Visit(child->scene_object(), screen);
}

// Decodes one UTF-8 code point at `i` and advances past it; malformed bytes count as one each.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto byte = static_cast<unsigned char>(text[i]);
  // The lead byte's high bits give the length: 0xE2 >> 4 is 0xE, so 3 bytes. A stray continuation
  // byte matches no pattern and gives 0.
  int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the lead byte's payload, and each further byte adds 6 bits: E2 82 AC gives 0x2,
  // then 0x82, then 0x20AC.
  char32_t code = length == 1 ? byte : byte & (0x7F >> length);
  for (int k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  i += static_cast<std::size_t>(length);
  return code;
}

bool IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
         (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace

Screen BuildScreen(const platform::World& world) {
  Screen screen;
  // Starts at the roots only; children are reached through their parents and would otherwise
  // appear twice.
  for (const auto& object : world.objects())
    if (object && object->transform().parent() == nullptr) Visit(*object, screen);
  return screen;
}

std::string ProgressBar(float normalized, int cells) {
  // NaN is caught first because clamp would hand it on. With the range held to 0 to 1, neither
  // repeat count below can be negative.
  const float clamped = std::isnan(normalized) ? 0.f : std::clamp(normalized, 0.f, 1.f);
  const int filled = static_cast<int>(std::lround(clamped * static_cast<float>(cells)));
  return "[" + std::string(static_cast<std::size_t>(filled), '#') +
         std::string(static_cast<std::size_t>(cells - filled), '-') + "]";
}

int DisplayWidth(std::string_view text) {
  int width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = NextCodePoint(text, i);
    // Control characters take no column.
    if (c < 0x20 || c == 0x7F) continue;
    width += IsWide(c) ? 2 : 1;
  }
  return width;
}

Display::Streams Display::ForStandardStreams() {
  return Streams{&std::cout, isatty(STDOUT_FILENO) == 1, isatty(STDERR_FILENO) == 1, STDOUT_FILENO};
}

Display::Display(Streams streams) : streams_(streams) {}

void Display::Show(const std::vector<std::string>& lines) {
  std::lock_guard lock(mutex_);
  // printed_any_ lets a first screen through even when it is empty and so equals the initial
  // shown_.
  if (printed_any_ && lines == shown_) return;
  if (streams_.out_is_terminal) EraseLocked();
  shown_ = lines;
  printed_any_ = true;
  DrawLocked();
  // Plain output separates consecutive screens by an empty line.
  if (!streams_.out_is_terminal) *streams_.out << '\n';
  streams_.out->flush();
}

void Display::WriteAround(const std::function<void()>& write) {
  std::lock_guard lock(mutex_);
  // Only a block on the same terminal as the log can be garbled by it.
  const bool lift = streams_.out_is_terminal && streams_.err_is_terminal && rows_on_screen_ > 0;
  if (lift) {
    EraseLocked();
    // The erase must reach the terminal before write() prints, or it could wipe out the new line.
    streams_.out->flush();
  }
  // Runs with the mutex held, so it must not call Show or WriteAround on this display.
  write();
  if (lift) {
    DrawLocked();
    streams_.out->flush();
  }
}

void Display::EraseLocked() {
  // The block ends with a newline, so the cursor is on the row below it: go up that many rows, to
  // column 1, and clear to the end of the screen.
  if (rows_on_screen_ > 0) *streams_.out << "\x1b[" << rows_on_screen_ << "A\r\x1b[J";
  rows_on_screen_ = 0;
}

void Display::DrawLocked() {
  const int columns = Columns();
  int rows = 0;
  for (const std::string& line : shown_) {
    *streams_.out << line << '\n';
    // A line wider than the terminal wraps; the redraw must climb over every row it took.
    const int width = DisplayWidth(line);
    // Rounds up: at 80 columns, width 80 takes 1 row and 100 takes 2. An empty line still takes
    // one, as does every line when the width is unknown.
    rows += columns > 0 ? std::max(1, (width + columns - 1) / columns) : 1;
  }
  if (streams_.out_is_terminal) rows_on_screen_ = rows;
}

// 0 means unknown. Asked for at each draw, so a resized terminal is noticed at the next one.
int Display::Columns() const {
  if (!streams_.out_is_terminal) return 0;
  winsize size{};
  if (ioctl(streams_.out_fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return 0;
  return size.ws_col;
}

}  // namespace player
