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
//
// It says only what the display should show; what reaches the terminal is the difference.
class LineDrawing {
 public:
  explicit LineDrawing(ScreenOutput& screen);

  LineLayout layout() const;
  // Whether the display shows the end of the text as last drawn.
  bool shows_end() const { return end_shown_; }

  // `text` written from `from` to its end, the text area blank after it.
  void redraw(TextView text, std::size_t from);
  // The text area scrolls or the text moves until the position's cell is on the text area.
  void bring_into_view(TextView text, std::size_t position);
  // The cursor model after the text's last character, the text moved into view for it.
  void put_cursor_after(TextView text);
  // The text stands from its start on again at the text area's new width.
  void lay_out_again(TextView text);

 private:
  void blank_after(TextView text);
  void move_to(Cell cell, TextView text);
  void move_cursor_model_to(std::size_t position);

  ScreenOutput& screen_;
  TextArea& area_;
  Anchor start_;
  // What the display shows before the text on its first line, for when that line comes back
  // into view; as long as the text's start column.
  Text prompt_;
  // The text as last drawn ends on the text area; false while it runs on below it.
  bool end_shown_ = true;
};

}  // namespace zobrilla
