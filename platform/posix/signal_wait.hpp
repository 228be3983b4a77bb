// The wait for input that a caught signal ends, free of the race between a look at the
// handlers' flags and the wait: a signal that comes after the look ends the wait, however
// close behind the look it comes.  Two forms, chosen when the program is built: where the
// system has ppoll, the signals looked at are held off until the wait lets them in; elsewhere
// the handlers write to a pipe of the program's own, which select watches beside the input.
#pragma once
#include <signal.h>

namespace zobrilla::signals {

// Made ready once, as the handlers are put in place.  Without it (or where the pipe cannot be
// had) a signal still ends a wait that it interrupts, by select's EINTR.
void prepare_wakeups();

// From a handler, after its flag is set: the wait under way, or the next one, ends.
// Async-signal-safe, errno kept.
void wake_the_wait();

// One wait, from the look at the flags to its end.
class SignalWait {
 public:
  // From here on a signal among `looked_at` that comes is not lost: the flags may be looked at.
  explicit SignalWait(const sigset_t& looked_at);
  ~SignalWait();
  SignalWait(const SignalWait&) = delete;
  SignalWait& operator=(const SignalWait&) = delete;

  // Blocks until `fd` can be read (true), or until a signal has been caught (false).
  bool until_readable(int fd) const;

 private:
  sigset_t before_;
};

}  // namespace zobrilla::signals
