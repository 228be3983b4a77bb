// The keys of the terminal's keyboard, decoded from its byte sequences.
#pragma once
#include <array>
#include <chrono>
#include <cstddef>
#include <span>

#include "console/device_failure.hpp"
#include "console/keyboard.hpp"
#include "platform/byte_streams.hpp"
#include "platform/key_decoder.hpp"

namespace zobrilla {

// Keys from the terminal's keyboard: its byte sequences decoded into presses, and the
// presses taken as the editor's keys through the key table.
class TerminalKeyboard final : public Keyboard {
 public:
  // How long the rest of a sequence may take to follow its first bytes; an Esc with
  // nothing after it for that long is the Esc key.
  static constexpr std::chrono::milliseconds sequence_wait{50};

  TerminalKeyboard(ByteSource& input, DeviceFailureHandling& failures) : input_(input), failures_(failures) {}

  Key next_key() override;
  bool key_waiting() override;
  void discard_typed_ahead() override;
  void return_unread_input() override {}

 private:
  std::span<const unsigned char> pending() const;
  bool read_more();
  Key take(const DecodedPress& decoded);

  ByteSource& input_;
  DeviceFailureHandling& failures_;
  std::array<unsigned char, 4096> block_{};
  std::size_t taken_ = 0;
  std::size_t filled_ = 0;
  // The bytes not yet taken have had their wait for the rest of a sequence, and nothing came.
  bool waited_out_ = false;
};

}  // namespace zobrilla
