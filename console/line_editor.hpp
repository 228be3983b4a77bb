#pragma once
#include "console/edited_line.hpp"
#include "console/keyboard.hpp"
#include "console/keys_read_ahead.hpp"
#include "console/line_view.hpp"
#include "console/screen_output.hpp"
#include "console/start_end.hpp"
#include "console/text.hpp"

namespace zobrilla {

// Whether the line editor's echo can be seen: nowhere when the display shows nothing.
enum class Echo { shown, nowhere };

// Lets the user type and edit one line, shown at the shared cursor.  One loop for every
// line: a key, the change of the line, and the view of it, drawn on the display or unshown.
// The editor alone shows the cursor and hands the output to the screen before it waits for
// a key.
class LineEditor {
 public:
  // `read_ahead`: the keys as bytes read ahead, where a whole line unshown can be taken in
  // one step; none where they must go one by one.
  LineEditor(ScreenOutput& screen, Keyboard& keyboard, ProgramEnds& ends, bool input_redirected, Echo echo,
             KeysReadAhead* read_ahead = nullptr)
      : screen_(screen),
        keyboard_(keyboard),
        ends_(ends),
        input_redirected_(input_redirected),
        echo_(echo),
        read_ahead_(read_ahead) {}

  // Runs the editor until Enter and returns the line, which holds until the next call; a
  // shown echo then has the cursor after its last character.  A break or the end of a
  // redirected standard input end the program instead.
  TextView read_line();

 private:
  TextView edit(LineView& view);
  void wait_for_key(LineView& view);
  void show(LineView& view, const LineChange& change);
  TextView entered(TextView text);
  [[noreturn]] void end_by_break(LineView& view);
  [[noreturn]] void end_of_input(LineView& view);

  ScreenOutput& screen_;
  Keyboard& keyboard_;
  ProgramEnds& ends_;
  bool input_redirected_;
  Echo echo_;
  KeysReadAhead* read_ahead_;
  EditedLine line_;  // made afresh for every line; kept here for the line it returns
};

}  // namespace zobrilla
