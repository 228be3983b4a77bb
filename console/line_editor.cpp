// The line editor's loop: keys, the changes of the line, and the view that shows them.
#include "console/line_editor.hpp"

#include "console/terminal_view.hpp"
#include "console/unshown_view.hpp"

namespace zobrilla {

TextView LineEditor::edit_key_by_key() {
  line_ = {};
  if (!arrangement_.display_shown) {
    UnshownView view(screen_, line_);
    return edit(view);
  }
  TerminalView view(screen_, line_);
  return edit(view);
}

TextView LineEditor::edit(LineView& view) {
  for (;;) {
    if (!keyboard_.key_waiting()) wait_for_key(view);
    const Key key = keyboard_.next_key();
    // A change that came while keys were taken, not in a wait for them.
    screen_.follow_display_changes();
    if (key.action == KeyAction::character) {
      show(view, line_.gather(key.code));
      continue;
    }
    if (key.action == KeyAction::end_of_input) end_of_input(view);
    show(view, line_.put_in_gathered());
    switch (key.action) {
      case KeyAction::accept_line:
        line_.act(KeyAction::accept_line);
        view.finish(Finish::enter);
        return line_.text();
      case KeyAction::break_run: end_by_break(view);
      case KeyAction::switch_key_line: view.switch_key_line(); break;
      default: show(view, line_.act(key.action)); break;
    }
  }
}

// On a terminal, the characters typed so far show as soon as no further key is waiting; a
// redirected input is taken in groups of 16 whatever the timing.  Whatever the keyboard
// is, the user sees all output before the editor waits.
void LineEditor::wait_for_key(LineView& view) {
  screen_.follow_display_changes();
  if (!arrangement_.input_redirected) show(view, line_.put_in_gathered());
  view.show_cursor();
  screen_.flush();
}

// The bell goes to standard output whatever the view.
void LineEditor::show(LineView& view, const LineChange& change) {
  if (change.bell) screen_.ring_bell();
  if (change.redraw_from != LineChange::unchanged) view.redraw(change.redraw_from);
}

// The gathered characters go in first, the cursor after the text; the keys typed after the
// break are not for this run.
void LineEditor::end_by_break(LineView& view) {
  view.finish(Finish::end_of_run);
  keyboard_.discard_typed_ahead();
  ends_.end_by_break();
}

// The characters of the unfinished line are dropped.
void LineEditor::end_of_input(LineView& view) {
  line_.drop_gathered();
  view.finish(Finish::end_of_run);
  ends_.report_failure(failure::input_past_end, ends_.last_call());
}

}  // namespace zobrilla
