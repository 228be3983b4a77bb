#include "console/redirected_keyboard.hpp"

namespace zobrilla {

RedirectedKeyboard::RedirectedKeyboard(ByteSource& input, BreakChecking& breaks,
                                       DeviceFailureHandling& failures,
                                       std::function<void()> before_wait)
    : input_(input), breaks_(breaks), failures_(failures), before_wait_(std::move(before_wait)) {}

Key RedirectedKeyboard::next_key() {
  // A break raised by the terminal that shows the output waits here for its turn.
  if (breaks_.take_break()) return {KeyName::break_key};
  if (taken_ == filled_ && !fill()) return {KeyName::end_of_input};
  return key_for_code(block_[taken_++]);
}

bool RedirectedKeyboard::key_waiting() { return taken_ < filled_; }

bool RedirectedKeyboard::fill() {
  if (ended_) return false;
  if (before_wait_) before_wait_();
  const ReadOutcome outcome = input_.read(block_);
  if (outcome.kind == ReadOutcome::Kind::fault) failures_.device_failed(outcome.fault);
  if (outcome.kind == ReadOutcome::Kind::end) {
    ended_ = true;
    return false;
  }
  taken_ = 0;
  filled_ = outcome.count;
  return true;
}

void RedirectedKeyboard::give_back_read_ahead() {
  input_.give_back(filled_ - taken_);
  taken_ = filled_;
}

}  // namespace zobrilla
