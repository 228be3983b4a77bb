// The text of an answer as the text area shows it, drawn from a changed position on.
#pragma once
#include <cstddef>

#include "console/line_layout.hpp"
#include "console/screen_output.hpp"
#include "console/text.hpp"

namespace zobrilla {

// The text of an answer on the text area.  It starts where the cursor stood when the answer
// began and runs on one column a character, wrapping like any output; as the text area
// scrolls, its first line moves up.  A text longer than the text area shows the part around
// the editing position: where that part ends above the text's end, nothing is written below
// the text area's last line.
class LineDrawing {
 public:
  // Freed columns up to this many are blanked by writing blanks, which is cheaper than
  // asking the display to blank them, and needs no hiding of the cursor.
  static constexpr std::size_t short_blank_run = 3;

  explicit LineDrawing(ScreenOutput& screen);

  LineLayout layout() const;
  // Whether the display shows the end of the text as last drawn.
  bool shows_end() const { return layout().shows_end_of(shown_length_); }
  std::size_t shown_length() const { return shown_length_; }

  // `text` written from `from` to its end, the columns it no longer uses blanked.
  void redraw(TextView text, std::size_t from);
  // The text area scrolls or the text moves until the position's cell is on the text area.
  void bring_into_view(TextView text, std::size_t position);
  // The cursor model after the text's last character, the text moved into view for it.
  void put_cursor_after(TextView text);
  // The text stands from its start on again at the text area's new width.
  void lay_out_again(TextView text);

 private:
  void blank(std::size_t from, std::size_t to);
  void move_to(Cell cell, TextView text);
  void show_whole(TextView text);
  void show_text_line(int line, TextView text);
  void move_cursor_model_to(std::size_t position);

  ScreenOutput& screen_;
  TextArea& area_;
  Anchor start_;
  // What the display shows before the text on its first line, for when that line comes back
  // into view; as long as the text's start column.
  Text prompt_;
  std::size_t shown_length_ = 0;  // characters of the text the display shows
};

}  // namespace zobrilla
