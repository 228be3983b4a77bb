// The keys of the terminal's keyboard, decoded from its byte sequences.
#pragma once
#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <span>

#include "console/device_failure.hpp"
#include "console/keyboard.hpp"
#include "console/sequence_wait.hpp"
#include "platform/byte_streams.hpp"
#include "platform/clock.hpp"
#include "platform/key_decoder.hpp"

namespace zobrilla {

// Keys from the terminal's keyboard: its byte sequences decoded into presses, and the
// presses taken as the editor's keys through the key table.
class TerminalKeyboard final : public Keyboard {
 public:
  // How long the rest of a sequence may take to follow its first bytes, until the link has
  // shown itself slower; an Esc with nothing after it for that long is the Esc key.
  static constexpr std::chrono::milliseconds sequence_wait = SequenceWait::first;

  // The clock times the bytes as they come, for the wait to learn the link's pace.
  TerminalKeyboard(ByteSource& input, Clock& clock, DeviceFailureHandling& failures)
      : input_(input), clock_(clock), failures_(failures) {}

  Key next_key() override;
  bool key_waiting() override;
  void discard_typed_ahead() override;
  void return_unread_input() override {}

 private:
  std::span<const unsigned char> pending() const;
  std::optional<Key> decide(bool more_may_follow);
  std::optional<Key> skip_run_on(bool more_may_follow);
  bool read_more();
  Key take(const DecodedPress& decoded);

  ByteSource& input_;
  Clock& clock_;
  DeviceFailureHandling& failures_;
  std::array<unsigned char, 4096> block_{};
  std::size_t taken_ = 0;
  std::size_t filled_ = 0;
  // The bytes not yet taken have had their wait for the rest of a sequence, and nothing came.
  bool waited_out_ = false;
  // The rest of a sequence too long to hold, skipped as it comes.
  std::optional<RunOn> running_on_;
  SequenceWait wait_;
  SequenceWait::Time last_came_{};  // when the last bytes were read
};

}  // namespace zobrilla
