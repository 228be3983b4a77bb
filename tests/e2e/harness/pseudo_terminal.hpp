#pragma once
#include <sys/types.h>

#include "e2e/harness/terminal_attributes.hpp"
#include "e2e/harness/terminal_size.hpp"

namespace zobrilla::e2e {

// A pseudo-terminal: the test holds the master side (the terminal's keyboard and screen)
// and keeps the slave side open, so that the program's end never hangs it up.
class PseudoTerminal {
 public:
  explicit PseudoTerminal(TerminalSize size);
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  int& master() { return master_; }  // non-blocking; -1 once hung up
  int slave() const { return slave_; }

  // The terminal's other side goes away, as when a terminal window is closed.
  void hang_up();
  // The window's new size: the kernel sends SIGWINCH to the terminal's foreground group.
  void resize(TerminalSize size);
  // Output flow control, as Ctrl+S and Ctrl+Q give it: while held, a write to the terminal
  // waits in the middle until output is let go again.
  void hold_output(bool held);
  TerminalSize size() const;
  TerminalAttributes attributes() const;
  // Bytes typed that no process has read yet.
  int unread_input() const;
  // The process group the terminal counts as its foreground (the one that gets its signals).
  pid_t foreground_group() const;

 private:
  int master_ = -1;
  int slave_ = -1;
};

}  // namespace zobrilla::e2e
