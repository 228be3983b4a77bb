#pragma once
#include "console/keyboard.hpp"
#include "console/screen_output.hpp"
#include "console/start_end.hpp"
#include "console/text.hpp"
#include "console/unshown_editing.hpp"

namespace zobrilla {

// Whether the line editor's echo can be seen: nowhere when the display shows nothing.
enum class Echo { shown, nowhere };

// Lets the user type and edit one line, shown at the shared cursor.  The editor alone shows
// the cursor and hands the output to the screen before it waits for a key.
class LineEditor {
 public:
  LineEditor(ScreenOutput& screen, Keyboard& keyboard, ProgramEnds& ends, bool input_redirected, Echo echo)
      : screen_(screen),
        keyboard_(keyboard),
        ends_(ends),
        input_redirected_(input_redirected),
        echo_(echo),
        unshown_(screen, keyboard, ends, input_redirected) {}

  // Runs the editor until Enter and returns the line, which holds until the next call; a
  // shown echo then has the cursor after its last character.  A break or the end of a
  // redirected standard input end the program instead.
  TextView read_line() { return echo_ == Echo::nowhere ? unshown_.read_line() : read_shown_line(); }

 private:
  TextView read_shown_line();

  ScreenOutput& screen_;
  Keyboard& keyboard_;
  ProgramEnds& ends_;
  bool input_redirected_;
  Echo echo_;
  UnshownEditing unshown_;
  Text shown_line_;  // the last line of the editor with its echo shown
};

}  // namespace zobrilla
