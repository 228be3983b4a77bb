// The display as the console writes it: the scrolling text area, the cursor and the bottom line.
#pragma once
#include "console/screen_state.hpp"
#include "console/text.hpp"
#include "platform/display.hpp"

namespace zobrilla {

// A place in the text area that moves up with what was written there as the text area
// scrolls: where the line editor's text begins.
struct Anchor {
  int line = 1;
  int column = 1;
  long scrolls = 0;  // how often the text area had scrolled when the place was taken
};

// The display as the console writes it: the text area (lines 1 to H - 1, which alone
// scrolls) with its cursor, and the bottom line H below it.  Every write to the display
// passes through here, so that this is the one place that knows what the display shows.
class TextArea {
 public:
  TextArea(ScreenState& state, Display& display);

  // Blanks the whole display (the bottom line shows the function-key line while it is on);
  // the cursor goes to line 1, column 1.
  void clear();
  // Characters at the cursor, on one column each; a full line goes on at column 1 of the
  // next line.  No fitting: a text that begins a line never gets an empty line before it.
  void write(TextView text);
  // Column 1 of the next line, the text area scrolling up when the cursor is on its last line.
  void line_end();
  // The text area scrolls up, or back down (see Display::scroll_text_area_down); every anchored
  // place moves with its line, the cursor stays where it is on the display.
  void scroll_up();
  void scroll_down();
  // Blanks columns of a line of the text area; the cursor does not move.
  void blank(int line, int first_column, int count);
  // The cursor (the model and the display's) at a place of the text area; a column of
  // width + 1 stands for a full line.
  void place_cursor(int line, int column);
  void show_cursor(CursorShape shape);
  // Hides the cursor where it is shown; output never shows it.
  void hide_cursor();
  bool cursor_shown() const { return state_.cursor_shown; }
  // The function-key line on the bottom line, or a blank bottom line.  The cursor stays as
  // it is, shown or not.
  void set_key_line(bool on);

  // The display has become W x H = `size`, and what it shows has moved up by `dropped` lines
  // (over the top on a shrink; back down from above, by a negative count, on a grow): the
  // cursor and every anchored place move with their lines, the cursor stays within the new
  // width, and the function-key line is laid out again for it.
  void follow_resize(DisplaySize size, int dropped);

  const ScreenState& state() const { return state_; }
  // The one test of whether a display is shown.
  bool shows_anything() const { return display_.shows_anything(); }
  int column() const { return state_.cursor_column; }
  Anchor anchor() const { return {state_.cursor_line, state_.cursor_column, scroll_count_}; }
  // The line the anchored place stands on now: less than 1 once it has gone over the top.
  long line_of(const Anchor& anchor) const { return anchor.line - (scroll_count_ - anchor.scrolls); }

  // Writes out what is pending to the terminal.
  void flush();
  // The end of the run: the terminal gets the cursor back where the last output left it.
  void give_back();

 private:
  void draw_key_numbers();
  void go_to_next_line();

  ScreenState& state_;
  Display& display_;
  long scroll_count_ = 0;
};

}  // namespace zobrilla
