/*
 * Hands out keys one byte at a time from a block and reads a new block only once the last is used
 * up, so a wait can happen only in fill().
 */
#include "platform/terminal_keyboard.hpp"

#include <chrono>

namespace zobrilla {

TerminalKeyboard::TerminalKeyboard(ByteSource& input, DeviceFailureHandling& failures,
                                   std::function<void()> before_wait)
    : input_(input), failures_(failures), before_wait_(std::move(before_wait)) {}

Key TerminalKeyboard::next_key() {
  if (taken_ == filled_ && !fill()) return {KeyName::end_of_input};
  const unsigned char byte = block_[taken_++];
  if (byte == 127) return {KeyName::backspace};
  if (byte == 0) return {KeyName::bell};
  return key_for_code(byte);
}

bool TerminalKeyboard::key_waiting() {
  return taken_ < filled_ || input_.readable_within(std::chrono::milliseconds{0});
}

void TerminalKeyboard::discard_typed_ahead() {
  // Typed keys can sit in two places, the rest of the block and the source; both are dropped.
  taken_ = filled_;
  input_.discard_typed_ahead();
}

bool TerminalKeyboard::fill() {
  if (before_wait_) before_wait_();
  const ReadOutcome outcome = input_.read(block_);
  if (outcome.kind == ReadOutcome::Kind::fault) failures_.device_failed(outcome.fault);
  // The two positions stay equal here, so a later next_key() asks the source again.
  if (outcome.kind == ReadOutcome::Kind::end) return false;
  taken_ = 0;
  filled_ = outcome.count;
  return true;
}

}  // namespace zobrilla
