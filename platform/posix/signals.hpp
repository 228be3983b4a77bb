// The signals a run takes in hand, and what the rest of the platform asks of them.
#pragma once
#include <termios.h>

#include <atomic>
#include <string_view>

#include "platform/vt_hand_over.hpp"

namespace zobrilla::signals {

// Signals that reach the program from the terminal or from outside.  The handlers stay
// trivial and async-signal-safe: they put the terminal back, write bytes made ready
// beforehand, set a flag, or take the signal's own action.

// The first thing the program does, before anything is set up.  From here on an
// interrupt is a pending break (or, once the keyboard's terminal raises no signals of its
// own, a request from outside to end, unless a key of the terminal raised it); a closed
// pipe and a file-size limit are refused writes (EPIPE, EFBIG); a termination or a stop
// (SIGTSTP, and SIGTTIN and SIGTTOU from the background) puts back whatever is guarded by
// then; a continue in the background stops the program again until it is in the foreground.
void take_in_hand();

// The terminal that shows the display (-1 and null when there is none), and the bytes
// that give it back when the program dies or stops and take it up when the program goes on.
void set_display_terminal(int fd, const VtHandOver* hand_over);

// `wanted` is in force on the terminal from now on.  A termination signal puts `found`
// back before the program dies by that signal; a stop puts it back before stopping, and
// the program takes `wanted` up again whenever it is continued in the foreground, after a
// stop of any kind.  Without ISIG in `wanted` the terminal's keys raise an interrupt only
// while a stop has given the terminal its own modes back: that is the break key, and an
// interrupt from outside ends the program as a termination does.
void guard_terminal(int fd, const termios& found, const termios& wanted);

// The keyboard's terminal `fd` has been asked to send Alt as an Esc before the key: a stop
// or a death writes `given_back_bytes` to it, going on writes `taken_up_bytes`.  -1: nothing
// is asked any more.
void guard_alt_keys(int fd, std::string_view given_back_bytes = {}, std::string_view taken_up_bytes = {});

// Puts `found` back on the guarded terminal, and the signals no longer touch it.  Safe
// from a background process group: SIGTTOU is blocked around the change.
void restore_guarded_terminal();

// Set by the interrupt taken as a break, until it is taken.
extern std::atomic<int> pending_break_flag;

// True once for every interrupt taken as a break.  Looked at for every answer: a plain
// load first, the exchange only when a break came.
inline bool take_pending_break() {
  return pending_break_flag.load(std::memory_order_relaxed) != 0 && pending_break_flag.exchange(0) != 0;
}

// What has happened to the display's terminal since the last take: a resize (SIGWINCH), or
// a continue in the foreground after a stop, the screen perhaps written over meanwhile.
struct DisplayEvents {
  bool resized = false;
  bool continued = false;
};
bool display_events_pending();
DisplayEvents take_display_events();

enum class Wait { readable, break_pending, interrupted };
// Waits until `fd` can be read.  A break that is pending already, or that comes at any
// moment of the wait, ends it at once, however close behind the look at the flag it comes.
// With `display_events`, so do the events of the display's terminal, for a stream read
// while a display is shown, whose reader follows them before it waits again.  The guarded
// terminal readable while the program is out of its foreground stops the program (as the
// read would) and ends the wait interrupted once it is back.
Wait wait_until_readable(int fd, bool display_events = false);

// A write to the terminal that a stop does not cut in two: a stop that comes meanwhile is
// noted, and the program stops when the write is done.
class WholeWrite {
 public:
  WholeWrite();
  ~WholeWrite();
  WholeWrite(const WholeWrite&) = delete;
  WholeWrite& operator=(const WholeWrite&) = delete;
};

}  // namespace zobrilla::signals
