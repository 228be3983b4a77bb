// The POSIX platform: the standard streams, the terminal, the signals and the clock.
#pragma once
#include <memory>

#include "platform/posix/display_choice.hpp"
#include "platform/platform.hpp"
#include "platform/posix/posix_clock.hpp"
#include "platform/posix/posix_streams.hpp"
#include "platform/posix/terminal_mode.hpp"
#include "platform/posix/terminal_watch.hpp"

namespace zobrilla {

// The platform of a POSIX system: the standard streams, the terminal and the clock.  The
// program takes the signals in hand (signals::take_in_hand) before it makes one.
class PosixPlatform final : public Platform {
 public:
  PosixPlatform();
  ~PosixPlatform() override;
  PosixPlatform(const PosixPlatform&) = delete;
  PosixPlatform& operator=(const PosixPlatform&) = delete;

  bool ready() override { return display_.display != nullptr; }
  ConsoleFlags console_flags() override { return flags_; }
  DisplaySize display_size() override { return display_.size; }
  OutputChannel& standard_output() override { return standard_output_; }
  Display& display() override { return *display_.display; }
  DisplayWatch& display_watch() override { return watch_; }
  ByteSource& standard_input() override { return standard_input_; }
  Clock& clock() override { return clock_; }
  BreakChecking& break_checking() override { return terminal_mode_; }

 private:
  ConsoleFlags flags_;
  FileDescriptorSink output_sink_;
  OutputChannel standard_output_;
  FileDescriptorSource standard_input_;
  SystemClock clock_;
  TerminalMode terminal_mode_;
  DisplayChoice display_;
  TerminalWatch watch_{-1};
};

}  // namespace zobrilla
