// The keys of a redirected standard input: one byte a key, read in blocks.
#pragma once
#include <array>
#include <cstddef>

#include "console/device_failure.hpp"
#include "console/keyboard.hpp"
#include "console/text.hpp"
#include "platform/break_checking.hpp"
#include "platform/byte_streams.hpp"

namespace zobrilla {

// Keys from a standard input that is not the console: every byte is the key with that
// code.  Input is read in blocks and taken one byte at a time, or a whole line at once.
class RedirectedKeyboard final : public Keyboard {
 public:
  RedirectedKeyboard(ByteSource& input, BreakChecking& breaks, DeviceFailureHandling& failures)
      : input_(input), breaks_(breaks), failures_(failures) {}

  Key next_key() override;
  bool key_waiting() override { return break_held_ || taken_ < filled_; }
  void discard_typed_ahead() override {}
  void return_unread_input() override;
  bool take_whole_line(TextView& text) override;

  // The keys read ahead, which next_key would give next, in their order: empty when none are
  // read ahead, or when a break waits, which next_key gives first.  The view holds until the
  // next call of next_key.
  TextView bytes_waiting() {
    // One look at the breaks for all of them, as if the break had come after the last.
    break_held_ = break_held_ || breaks_.take_break();
    if (break_held_) return {};
    return {reinterpret_cast<const char*>(block_.data()) + taken_, filled_ - taken_};
  }
  // Takes the first `count` keys of bytes_waiting() as next_key would, one by one.
  void take_bytes(std::size_t count) { taken_ += count; }

 private:
  bool take_break();
  void fill();

  ByteSource& input_;
  BreakChecking& breaks_;
  DeviceFailureHandling& failures_;
  // Left as it comes: only bytes that a read has filled are ever looked at, and zeroing
  // 64 KiB would cost the start-up a page fault for each of its pages.
  std::array<unsigned char, 64 * 1024> block_;
  std::size_t taken_ = 0;
  std::size_t filled_ = 0;
  bool ended_ = false;
  // A break that bytes_waiting found: next_key gives it before any byte.
  bool break_held_ = false;
};

}  // namespace zobrilla
