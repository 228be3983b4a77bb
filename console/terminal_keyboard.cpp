// The terminal's keyboard: bytes read, decoded into presses and taken as keys.
#include "console/terminal_keyboard.hpp"

#include <algorithm>

#include "console/key_table.hpp"

namespace zobrilla {

Key TerminalKeyboard::next_key() {
  if (taken_ == filled_ && !read_more()) return {KeyAction::end_of_input};
  for (;;) {
    // Bytes that came together have one wait between them, measured from when they came:
    // after it the rest of them (the second of two Escs) is decided as it stands at once.
    if (const std::optional<Key> key = decide(!waited_out_)) return *key;
    // The start of a sequence: its rest is either waiting already or follows at once.
    const bool room = taken_ > 0 || filled_ < block_.size();
    if (room && !input_.readable_within(wait_.length())) {
      waited_out_ = true;
      if (!running_on_) wait_.ran_out(pending(), last_came_);
    }
    if (!room || waited_out_ || !read_more()) return decide(false).value_or(key_for_press(no_key_press()));
  }
}

bool TerminalKeyboard::key_waiting() {
  return taken_ < filled_ || input_.readable_within(std::chrono::milliseconds{0});
}

void TerminalKeyboard::discard_typed_ahead() {
  taken_ = filled_ = 0;
  running_on_.reset();
  input_.discard_typed_ahead();
}

std::span<const unsigned char> TerminalKeyboard::pending() const {
  return std::span<const unsigned char>(block_).subspan(taken_, filled_ - taken_);
}

// The key the bytes not yet taken begin, or none while they need more; once no more may
// follow, always a key.
std::optional<Key> TerminalKeyboard::decide(bool more_may_follow) {
  if (running_on_) return skip_run_on(more_may_follow);
  const DecodedPress decoded = decode_key_press(pending(), more_may_follow);
  switch (decoded.status) {
    case DecodedPress::Status::press: return take(decoded);
    case DecodedPress::Status::need_more: return std::nullopt;
    case DecodedPress::Status::runs_on: break;
  }
  taken_ += decoded.length;
  running_on_ = decoded.rest;
  return skip_run_on(more_may_follow);
}

// Drops what has come of a long sequence's rest: the whole of it is one press of no key.
std::optional<Key> TerminalKeyboard::skip_run_on(bool more_may_follow) {
  const SkippedRest skipped = skip_rest(*running_on_, pending(), more_may_follow);
  taken_ += skipped.length;
  if (!skipped.ended) return std::nullopt;
  running_on_.reset();
  return key_for_press(no_key_press());
}

Key TerminalKeyboard::take(const DecodedPress& decoded) {
  taken_ += std::min(decoded.length, filled_ - taken_);
  return key_for_press(decoded.press);
}

// Reads behind the bytes not yet taken, which move to the front of the block first, so
// that a sequence split across reads is decoded whole.
bool TerminalKeyboard::read_more() {
  std::copy(block_.begin() + static_cast<long>(taken_), block_.begin() + static_cast<long>(filled_), block_.begin());
  filled_ -= taken_;
  taken_ = 0;
  // The terminal's keys raise no signal: what interrupts the wait is a change of the
  // display's terminal, which the input has followed, or nothing for the keyboard.
  ReadOutcome outcome;
  do {
    outcome = input_.read(std::span<unsigned char>(block_).subspan(filled_));
  } while (outcome.kind == ReadOutcome::Kind::interrupted);
  if (outcome.kind == ReadOutcome::Kind::fault) failures_.device_failed(outcome.fault);
  if (outcome.kind == ReadOutcome::Kind::end) return false;
  last_came_ = clock_.steady_time();
  wait_.came(std::span<const unsigned char>(block_).subspan(filled_, outcome.count), last_came_);
  filled_ += outcome.count;
  waited_out_ = false;
  return true;
}

}  // namespace zobrilla
