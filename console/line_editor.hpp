#pragma once
#include "console/edited_line.hpp"
#include "console/keyboard.hpp"
#include "console/line_view.hpp"
#include "console/redirected_keyboard.hpp"
#include "console/screen_output.hpp"
#include "console/start_end.hpp"
#include "console/text.hpp"
#include "console/whole_line.hpp"

namespace zobrilla {

// Whether the line editor's echo can be seen: nowhere when the display shows nothing.
enum class Echo { shown, nowhere };

// Lets the user type and edit one line, shown at the shared cursor.  One loop for every
// line: a key, the change of the line, and the view of it, drawn on the display or unshown.
// The editor alone shows the cursor and hands the output to the screen before it waits for
// a key.
class LineEditor {
 public:
  // `read_ahead`: the keys of a redirected standard input, given only where nothing is shown,
  // so that a whole line read ahead can be taken in one step.
  LineEditor(ScreenOutput& screen, Keyboard& keyboard, ProgramEnds& ends, bool input_redirected, Echo echo,
             RedirectedKeyboard* read_ahead = nullptr)
      : screen_(screen),
        keyboard_(keyboard),
        ends_(ends),
        input_redirected_(input_redirected),
        echo_(echo),
        read_ahead_(read_ahead) {}

  // Runs the editor until Enter and returns the line, which holds until the next call; a
  // shown echo then has the cursor after its last character.  A break or the end of a
  // redirected standard input end the program instead.
  TextView read_line() {
    if (read_ahead_ != nullptr) {
      if (const auto whole = whole_line_at_start(read_ahead_->bytes_waiting())) {
        read_ahead_->take_bytes(whole->keys);
        return entered(whole->text);
      }
    }
    return edit_key_by_key();
  }

 private:
  TextView edit_key_by_key();
  TextView edit(LineView& view);
  void wait_for_key(LineView& view);
  void show(LineView& view, const LineChange& change);
  // The whole text goes into the transcript at Enter, once, and ends its line there.
  TextView entered(TextView text) {
    if (screen_.output_redirected()) screen_.transcript().end_line_with(text);
    return text;
  }
  [[noreturn]] void end_by_break(LineView& view);
  [[noreturn]] void end_of_input(LineView& view);

  ScreenOutput& screen_;
  Keyboard& keyboard_;
  ProgramEnds& ends_;
  bool input_redirected_;
  Echo echo_;
  RedirectedKeyboard* read_ahead_;
  EditedLine line_;  // made afresh for every line; kept here for the line it returns
};

}  // namespace zobrilla
