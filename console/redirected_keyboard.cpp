// The keys of a redirected standard input, key by key or a whole line at once.
#include "console/redirected_keyboard.hpp"

#include <utility>

#include "console/key_table.hpp"
#include "console/whole_line.hpp"

namespace zobrilla {

Key RedirectedKeyboard::next_key() {
  for (;;) {
    // A break raised by the terminal that shows the output waits here for its turn; one
    // that interrupts a read, or comes with the end of the input, is taken at once.
    if (take_break()) return {KeyAction::break_run};
    if (taken_ < filled_) return key_for_code(block_[taken_++]);
    if (ended_) return {KeyAction::end_of_input};
    fill();
  }
}

// The view is made anew from its parts: copied whole, out of the optional or into one, it
// went through memory in two halves read back as one, which stalled a batch run by a third.
bool RedirectedKeyboard::take_whole_line(TextView& text) {
  const auto whole = whole_line_at_start(bytes_waiting());
  if (!whole) return false;
  take_bytes(whole->keys);
  text = TextView(whole->text.data(), whole->text.size());
  return true;
}

bool RedirectedKeyboard::take_break() { return std::exchange(break_held_, false) || breaks_.take_break(); }

void RedirectedKeyboard::fill() {
  const ReadOutcome outcome = input_.read(block_);
  switch (outcome.kind) {
    case ReadOutcome::Kind::fault: failures_.device_failed(outcome.fault); break;
    case ReadOutcome::Kind::end: ended_ = true; break;
    case ReadOutcome::Kind::interrupted: break;
    case ReadOutcome::Kind::data:
      taken_ = 0;
      filled_ = outcome.count;
      break;
  }
}

void RedirectedKeyboard::return_unread_input() {
  input_.unread(filled_ - taken_);
  taken_ = filled_;
}

}  // namespace zobrilla
