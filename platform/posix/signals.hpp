#pragma once
#include <termios.h>

namespace zobrilla::signals {

// Signals that reach the program from the terminal or from outside.  The handlers stay
// trivial and async-signal-safe: they put the terminal back, set a flag, or re-raise.

// A closed pipe on standard output is a refused write, not the end of the program.
void ignore_closed_pipe();

// The terminal that shows the display, of `height` lines: a death by signal resets its
// scrolling region, colours and cursor; so does a stop, after which the program takes the
// text area's scrolling region, its colours and its cursor up again.  -1 when there is no
// display.
void set_display_terminal(int fd, int height);

// The keyboard's terminal is raw from now on.  A termination signal (SIGTERM, SIGHUP,
// SIGQUIT, an outside SIGINT) puts `found` back before the program dies by that signal; a
// stop signal puts it back before stopping, and the program takes `raw` up again when it
// is continued in the foreground.
void guard_raw_terminal(int fd, const termios& found, const termios& raw);

// Puts `found` back on the guarded terminal, and the signals no longer touch it.  Safe
// from a background process group: SIGTTOU is blocked around the change.
void restore_guarded_terminal();

// The terminal keeps its own break checking (standard input is not the terminal): its
// interrupt signal becomes a pending break that the line editor takes in its turn.
void catch_break_signal();

// True once for every break raised by the terminal's interrupt signal.
bool take_pending_break();

}  // namespace zobrilla::signals
