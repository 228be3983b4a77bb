// The display interface: what the console services ask of a text display.
#pragma once
#include <string_view>

namespace zobrilla {

struct DisplaySize {
  int width = 80;
  int height = 25;
};

// The largest display the program uses: wider and taller than any real window, and small
// enough that what the display shows is kept in well under a megabyte.  A terminal that
// claims more (a broken size report, `stty rows 65535 cols 65535`) is used up to this
// size, as a window that large would be, so that its memory stays bounded whatever it claims.
inline constexpr DisplaySize largest_display{1000, 500};

// The size the program uses on a display that claims `size`: at least a text area of one line
// above the bottom line, and at most the largest display.
constexpr DisplaySize usable_size(DisplaySize size) {
  const auto within = [](int value, int low, int high) { return value < low ? low : value > high ? high : value; };
  return {within(size.width, 1, largest_display.width), within(size.height, 2, largest_display.height)};
}

enum class CursorShape { underline, lower_half_block };

// What a display shows, character by character, as the program's model of it has it.
class ShownCodes {
 public:
  virtual ~ShownCodes() = default;
  // `count` codes of line `line` from `first_column` on, all within the display.
  virtual std::string_view codes(int line, int first_column, int count) const = 0;
};

// A text display of W columns and H lines, light grey on black.  Lines and columns count
// from 1.  Every character is an 8-bit code shown as one glyph of one column: no code of a
// text ever acts on the display as a control code.
class Display {
 public:
  virtual ~Display() = default;
  virtual void blank_all() = 0;
  virtual void blank_columns(int line, int first_column, int count) = 0;
  // The characters go from (line, column) on, all on that line.
  virtual void put_characters(int line, int column, std::string_view codes) = 0;
  // Lines 1 to H - 1 move up by one, line H - 1 becomes blank, line H stays.
  virtual void scroll_text_area_up() = 0;
  // Back the other way: lines 1 to H - 2 move down by one, line 1 becomes blank (or, in a
  // display that keeps what went over the top, shows the last of it again), line H - 1 goes.
  virtual void scroll_text_area_down() = 0;
  virtual void place_cursor(int line, int column) = 0;
  // A line end from a line filled to its last column, where the terminal holds its own wrap
  // that a log of the output does not show: a display that holds output back writes what
  // stands before it, so that the line end reaches the terminal in its place.
  virtual void end_full_line() {}
  virtual void show_cursor(CursorShape shape) = 0;
  virtual void hide_cursor() = 0;
  // Writes out what is pending to the terminal; called before the program waits.
  virtual void flush() = 0;
  // The end of the run: the terminal is given back as it was found (scrolling region and
  // colours reset, cursor shown in its usual shape at (line, column)), if the display was
  // used at all.
  virtual void give_back(int line, int column) = 0;
  // The terminal's content is lost and it now has W x H = `size`: its window was resized,
  // or the shell wrote over it while the program was stopped.  Nothing of what it showed,
  // of its scrolling region, colours or cursor is relied on any more: the next operation
  // sets the terminal up afresh.  A display that keeps nothing of the terminal has nothing
  // to forget.
  virtual void start_afresh(DisplaySize) {}
  // False for a display that shows nothing of what is written to it: the one test of
  // whether a display is shown.
  virtual bool shows_anything() const { return true; }
  // Where the display may look up what it shows, to write a character again where that is
  // cheaper than a move of the cursor over it; none to rely on its moves alone.
  virtual void look_up_shown_codes_in(const ShownCodes*) {}
};

// The display when there is none: both standard streams are redirected.
class NoDisplay final : public Display {
 public:
  void blank_all() override {}
  void blank_columns(int, int, int) override {}
  void put_characters(int, int, std::string_view) override {}
  void scroll_text_area_up() override {}
  void scroll_text_area_down() override {}
  void place_cursor(int, int) override {}
  void show_cursor(CursorShape) override {}
  void hide_cursor() override {}
  void flush() override {}
  void give_back(int, int) override {}
  bool shows_anything() const override { return false; }
};

}  // namespace zobrilla
