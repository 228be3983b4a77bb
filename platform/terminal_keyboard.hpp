/*
 * Declares a keyboard that buffers a byte source; the source and the failure handler are held by
 * reference and must outlive it.
 */
#pragma once
#include <array>
#include <cstddef>
#include <functional>

#include "console/device_failure.hpp"
#include "console/keyboard.hpp"
#include "platform/byte_streams.hpp"

namespace zobrilla {

// Keys from the terminal's keyboard.
class TerminalKeyboard final : public Keyboard {
 public:
  TerminalKeyboard(ByteSource& input, DeviceFailureHandling& failures, std::function<void()> before_wait);

  Key next_key() override;
  bool key_waiting() override;
  void discard_typed_ahead() override;
  void give_back_read_ahead() override {}

 private:
  bool fill();

  ByteSource& input_;
  DeviceFailureHandling& failures_;
  std::function<void()> before_wait_;
  std::array<unsigned char, 4096> block_{};
  // Bytes from taken_ up to filled_ are still to be handed out: after 5 read and 2 taken, 3 wait.
  std::size_t taken_ = 0;
  std::size_t filled_ = 0;
};

}  // namespace zobrilla
