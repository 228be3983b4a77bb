// The terminal's modes, and the break checking they hold.
#pragma once
#include <termios.h>

#include "platform/break_checking.hpp"
#include "platform/posix/posix_streams.hpp"
#include "platform/posix/signals.hpp"

namespace zobrilla {

// The keyboard's terminal in raw input for the run: no echo, no line editing, no signals
// from keys, no flow control, no CR/NL translation, eight clean bits.
termios raw_attributes(const termios& found);
// The display's terminal when the keyboard is not standard input: no echo of keys typed on
// it; its interrupt key still raises its signal.
termios quiet_attributes(const termios& found);

// The terminal's break checking.  With the keyboard on standard input, the terminal goes
// raw and its break key arrives as the code 3.  Otherwise the interrupt signal of the
// terminal becomes a pending break, and the display's terminal stops echoing keys.
class TerminalMode final : public BreakChecking {
 public:
  // keyboard_fd: standard input when it is a terminal, else -1; display_fd: standard
  // output when it is a terminal, else -1.  `keys`: what reads the keyboard's terminal, told
  // of the keys that were typed before it went raw.
  TerminalMode(int keyboard_fd, int display_fd, FileDescriptorSource* keys = nullptr)
      : fd_(keyboard_fd), display_fd_(display_fd), keys_(keys) {}
  void switch_off() override;
  void give_back_key_modes() override;
  void restore() override;
  bool take_break() override { return signals::take_pending_break(); }

  // The descriptor the display writes to the keyboard's terminal through (standard output,
  // or one of its own); -1 when there is none.  Asked there, xterm sends Alt as an Esc
  // before the key while the keyboard is raw.
  void write_requests_to(int terminal) { requests_fd_ = terminal; }

 private:
  void keep_break_signal();
  void ask_for_escape_with_alt();

  int fd_;
  int display_fd_;
  FileDescriptorSource* keys_;
  int requests_fd_ = -1;
  bool switched_ = false;
  bool alt_asked_ = false;
};

}  // namespace zobrilla
