#include "console/unshown_editing.hpp"

namespace zobrilla {

TextView UnshownEditing::read_key_by_key() {
  line_ = {};
  for (;;) {
    if (!keyboard_.key_waiting()) wait_for_key();
    const Key key = keyboard_.next_key();
    switch (key.name) {
      case KeyName::character:
        ring_for(line_.gather(key.code));
        break;
      case KeyName::enter:
        ring_for(line_.put_in_gathered());
        return enter(line_.text());
      case KeyName::break_key:
        end_by_break();
      case KeyName::end_of_input:
        ends_.report_failure(failure::input_past_end, ends_.last_call());
      case KeyName::key_line:
        ring_for(line_.put_in_gathered());
        screen_.set_key_line(!screen_.state().key_line_on);
        break;
      default:
        ring_for(line_.put_in_gathered());
        ring_for(line_.act(key.name));
        break;
    }
  }
}

// A redirected input is taken in groups of 16 whatever the timing; keys typed on a console
// show as soon as no further key is waiting.  Whatever the keyboard, all output goes out
// before the editor waits.
void UnshownEditing::wait_for_key() {
  if (!input_redirected_) ring_for(line_.put_in_gathered());
  screen_.flush();
}

void UnshownEditing::ring_for(const LineChange& change) {
  if (change.bell) screen_.ring_bell();
}

// The gathered characters go in first; the keys typed after the break are not for this run.
void UnshownEditing::end_by_break() {
  ring_for(line_.put_in_gathered());
  keyboard_.discard_typed_ahead();
  ends_.end_by_break();
}

}  // namespace zobrilla
