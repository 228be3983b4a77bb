#pragma once
#include "console/keyboard.hpp"
#include "console/screen_output.hpp"
#include "console/start_end.hpp"
#include "console/text.hpp"

namespace zobrilla {

// Lets the user type and edit one line, shown at the shared cursor.  The editor alone shows
// the cursor and hands the output to the screen before it waits for a key.
class LineEditor {
 public:
  LineEditor(ScreenOutput& screen, Keyboard& keyboard, ProgramEnds& ends, bool input_redirected)
      : screen_(screen), keyboard_(keyboard), ends_(ends), input_redirected_(input_redirected) {}

  // Runs the editor until Enter and returns the line; the cursor then stands after its last
  // character.  A break or the end of a redirected standard input end the program instead.
  Text read_line();

 private:
  ScreenOutput& screen_;
  Keyboard& keyboard_;
  ProgramEnds& ends_;
  bool input_redirected_;
};

}  // namespace zobrilla
