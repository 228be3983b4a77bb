#pragma once
#include <termios.h>

#include "platform/break_checking.hpp"

namespace zobrilla {

// The terminal's break checking: raw input on the keyboard's terminal for the run.
class TerminalMode final : public BreakChecking {
 public:
  explicit TerminalMode(int keyboard_fd) : fd_(keyboard_fd) {}
  void switch_off() override;
  void restore() override;
  bool take_break() override { return false; }

 private:
  int fd_;  // -1 when standard input is not a terminal
  termios found_{};
  bool switched_ = false;
};

}  // namespace zobrilla
