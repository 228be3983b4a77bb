#include "platform/terminal_mode.hpp"

#include <cerrno>

#include "platform/signals.hpp"

namespace zobrilla {

termios raw_attributes(const termios& found) {
  termios raw = found;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF |
                                        IXANY | INPCK);
#ifdef IUCLC
  raw.c_iflag &= ~static_cast<tcflag_t>(IUCLC);
#endif
  // Output processing stays as found: the display knows whether a line feed returns too.
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

termios quiet_attributes(const termios& found) {
  termios quiet = found;
  quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK | ECHONL | ECHOCTL);
  return quiet;
}

void TerminalMode::switch_off() {
  if (fd_ < 0) return keep_break_signal();
  termios found{};
  if (::tcgetattr(fd_, &found) != 0) return keep_break_signal();
  const termios raw = raw_attributes(found);
  signals::guard_raw_terminal(fd_, found, raw);
  // TCSANOW: keys typed before the first prompt stay waiting.
  int result = 0;
  while ((result = ::tcsetattr(fd_, TCSANOW, &raw)) != 0 && errno == EINTR) {
  }
  switched_ = result == 0;
  if (!switched_) signals::restore_guarded_terminal();
}

// The keyboard is not standard input: the terminal keeps its interrupt key, which becomes a
// pending break.  Keys typed on the terminal that shows the display are not echoed over it.
void TerminalMode::keep_break_signal() {
  signals::catch_break_signal();
  termios found{};
  if (display_fd_ < 0 || ::tcgetattr(display_fd_, &found) != 0) return;
  const termios quiet = quiet_attributes(found);
  signals::guard_raw_terminal(display_fd_, found, quiet);
  int result = 0;
  while ((result = ::tcsetattr(display_fd_, TCSANOW, &quiet)) != 0 && errno == EINTR) {
  }
  switched_ = result == 0;
  if (!switched_) signals::restore_guarded_terminal();
}

void TerminalMode::restore() {
  if (switched_) signals::restore_guarded_terminal();
  switched_ = false;
}

bool TerminalMode::take_break() { return signals::take_pending_break(); }

}  // namespace zobrilla
