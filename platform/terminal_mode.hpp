#pragma once
#include <termios.h>

#include "platform/break_checking.hpp"

namespace zobrilla {

// The keyboard's terminal in raw input for the run: no echo, no line editing, no signals
// from keys, no flow control, no CR/NL translation, eight clean bits.
termios raw_attributes(const termios& found);

// The terminal's break checking.  With the keyboard on standard input, the terminal goes
// raw and its break key arrives as the code 3.  Otherwise the terminal's attributes are
// left alone and its interrupt signal becomes a pending break.
class TerminalMode final : public BreakChecking {
 public:
  // keyboard_fd: standard input when it is a terminal, else -1.
  explicit TerminalMode(int keyboard_fd) : fd_(keyboard_fd) {}
  void switch_off() override;
  void restore() override;
  bool take_break() override;

 private:
  int fd_;
  bool switched_ = false;
};

}  // namespace zobrilla
