#pragma once
#include <string_view>

namespace zobrilla {

struct DisplaySize {
  int width = 80;
  int height = 25;
};

// At least a text area of one line above the bottom line.
inline DisplaySize with_text_area(DisplaySize size) {
  return {size.width < 1 ? 1 : size.width, size.height < 2 ? 2 : size.height};
}

enum class CursorShape { underline, lower_half_block };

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
  virtual void place_cursor(int line, int column) = 0;
  virtual void show_cursor(CursorShape shape) = 0;
  virtual void hide_cursor() = 0;
  // Hands what is pending to the terminal; called before the program waits.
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
  // False for a display that shows nothing of what is written to it.
  virtual bool shows_anything() const { return true; }
};

// The display when there is none: both standard streams are redirected.
class NoDisplay final : public Display {
 public:
  void blank_all() override {}
  void blank_columns(int, int, int) override {}
  void put_characters(int, int, std::string_view) override {}
  void scroll_text_area_up() override {}
  void place_cursor(int, int) override {}
  void show_cursor(CursorShape) override {}
  void hide_cursor() override {}
  void flush() override {}
  void give_back(int, int) override {}
  bool shows_anything() const override { return false; }
};

}  // namespace zobrilla
