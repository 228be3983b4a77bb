// The line editor: one loop that reads and edits a typed line until Enter.
#pragma once
#include "console/arrangement.hpp"
#include "console/edited_line.hpp"
#include "console/keyboard.hpp"
#include "console/line_view.hpp"
#include "console/screen_output.hpp"
#include "console/start_end.hpp"
#include "console/text.hpp"

namespace zobrilla {

// Lets the user type and edit one line, shown at the shared cursor.  One loop for every
// line: a key, the change of the line, and the view of it, drawn on the display or unshown.
// The editor alone shows the cursor, and writes out all pending output before it waits for
// a key.
class LineEditor {
 public:
  LineEditor(ScreenOutput& screen, Keyboard& keyboard, ProgramEnds& ends, Arrangement arrangement)
      : screen_(screen), keyboard_(keyboard), ends_(ends), arrangement_(arrangement) {}

  // Runs the editor until Enter and returns the line, which holds until the next call; the
  // cursor then stands after the text, and the transcript's line is ended with it.  A break
  // or the end of a redirected standard input end the program instead.
  TextView read_line() {
    // Where nothing shows the keys, a whole line read ahead is taken in one step.
    TextView whole;
    if (!arrangement_.display_shown && keyboard_.take_whole_line(whole)) return finish_whole_line(whole);
    return edit_key_by_key();
  }

 private:
  // A whole line taken in one step is finished as the unshown view finishes one.
  TextView finish_whole_line(TextView text) {
    screen_.end_transcript_line_with(text);
    return text;
  }
  TextView edit_key_by_key();
  TextView edit(LineView& view);
  void wait_for_key(LineView& view);
  void show(LineView& view, const LineChange& change);
  [[noreturn]] void end_by_break(LineView& view);
  [[noreturn]] void end_of_input(LineView& view);

  ScreenOutput& screen_;
  Keyboard& keyboard_;
  ProgramEnds& ends_;
  Arrangement arrangement_;
  EditedLine line_;  // made afresh for every line; kept here for the line it returns
};

}  // namespace zobrilla
