/*
 * Opens a pseudo-terminal pair of a given size and answers questions about it through whichever
 * side can tell. Modes, unread input and output flow control go through the slave; resizing and
 * the foreground group go through the master, so those two need a terminal that has not been hung
 * up.
 */
#include "e2e/harness/pseudo_terminal.hpp"

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>

#include "e2e/harness/descriptors.hpp"

namespace zobrilla::e2e {
namespace {

winsize window_of(TerminalSize size) {
  winsize window{};
  window.ws_row = static_cast<unsigned short>(size.lines);
  window.ws_col = static_cast<unsigned short>(size.columns);
  return window;
}

}  // namespace

PseudoTerminal::PseudoTerminal(TerminalSize size) {
  winsize window = window_of(size);
  // The size is set at creation, so a program never sees a window of 0 by 0.
  if (::openpty(&master_, &slave_, nullptr, nullptr, &window) != 0) throw std::runtime_error("openpty failed");
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
  ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
  // Only the master is made non-blocking; the slave has its own status flags, and the program's
  // reads there still wait.
  add_status_flags(master_, O_NONBLOCK);
}

PseudoTerminal::~PseudoTerminal() {
  close_fd(master_);
  close_fd(slave_);
}

void PseudoTerminal::hang_up() { close_fd(master_); }

void PseudoTerminal::resize(TerminalSize size) {
  const winsize window = window_of(size);
  ::ioctl(master_, TIOCSWINSZ, &window);
}

// Suspending acts on the terminal itself, so it holds writes made through every descriptor of the
// slave.
void PseudoTerminal::hold_output(bool held) { ::tcflow(slave_, held ? TCOOFF : TCOON); }

TerminalSize PseudoTerminal::size() const {
  winsize window{};
  ::ioctl(slave_, TIOCGWINSZ, &window);
  return {window.ws_row, window.ws_col};
}

TerminalAttributes PseudoTerminal::attributes() const {
  TerminalAttributes attributes;
  ::tcgetattr(slave_, &attributes.modes);
  return attributes;
}

int PseudoTerminal::unread_input() const {
  int count = 0;
  ::ioctl(slave_, FIONREAD, &count);
  return count;
}

pid_t PseudoTerminal::foreground_group() const {
  // Asked of the master: the slave answers only to processes of its own session.
  pid_t group = -1;
  if (::ioctl(master_, TIOCGPGRP, &group) != 0) return -1;
  return group;
}

}  // namespace zobrilla::e2e
