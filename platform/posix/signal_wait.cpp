// The two forms of the wait that a signal ends: ppoll, or a self-pipe beside the input.
#include "platform/posix/signal_wait.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

namespace zobrilla::signals {

#if defined(ZOBRILLA_WAIT_WITH_PPOLL)

// The signals looked at are let in only inside ppoll, which a handler always ends.
void prepare_wakeups() {}
void wake_the_wait() {}

SignalWait::SignalWait(const sigset_t& looked_at) { ::sigprocmask(SIG_BLOCK, &looked_at, &before_); }

SignalWait::~SignalWait() {
  const int saved_errno = errno;
  ::sigprocmask(SIG_SETMASK, &before_, nullptr);
  errno = saved_errno;
}

bool SignalWait::until_readable(int fd) const {
  pollfd entry{fd, POLLIN, 0};
  return !(::ppoll(&entry, 1, nullptr, &before_) < 0 && errno == EINTR);
}

#else

namespace {

// The pipe's two ends; -1 until it is made.  Only the handlers write to it, and only the wait
// reads from it.
volatile std::sig_atomic_t wake_write_end = -1;
int wake_read_end = -1;

// An end of the pipe: above the standard three (a standard stream closed at start must not
// become the pipe), closed on exec, and never blocking, so that a full pipe holds up no
// handler and an empty one no wait.
int made_ready(int fd) {
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  ::close(fd);
  if (moved >= 0) ::fcntl(moved, F_SETFL, ::fcntl(moved, F_GETFL) | O_NONBLOCK);
  return moved;
}

void drain_wakeups() {
  char bytes[64];
  while (wake_read_end >= 0 && ::read(wake_read_end, bytes, sizeof bytes) > 0) {
  }
}

}  // namespace

void prepare_wakeups() {
  int ends[2];
  if (wake_read_end >= 0 || ::pipe(ends) != 0) return;
  const int read_end = made_ready(ends[0]);
  const int write_end = made_ready(ends[1]);
  if (read_end < 0 || write_end < 0) {
    if (read_end >= 0) ::close(read_end);
    if (write_end >= 0) ::close(write_end);
    return;
  }
  wake_read_end = read_end;
  wake_write_end = write_end;
}

void wake_the_wait() {
  const int fd = wake_write_end;
  if (fd < 0) return;
  const int saved_errno = errno;
  const char byte = 0;
  [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);  // a full pipe wakes the wait too
  errno = saved_errno;
}

// Nothing is held off: the wakeups that came before the look are taken away first, so that
// every signal caught after it leaves a byte for the wait, whose flag the look may have missed.
SignalWait::SignalWait(const sigset_t&) : before_() { drain_wakeups(); }

SignalWait::~SignalWait() = default;

// By select, which takes a terminal on every system (macOS's poll does not).
bool SignalWait::until_readable(int fd) const {
  const int highest = std::max(fd, wake_read_end);
  if (highest >= FD_SETSIZE) return true;  // beyond select's reach: the read waits alone
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(fd, &readable);
  if (wake_read_end >= 0) FD_SET(wake_read_end, &readable);
  if (::select(highest + 1, &readable, nullptr, nullptr, nullptr) < 0) return errno != EINTR;
  return wake_read_end < 0 || !FD_ISSET(wake_read_end, &readable);
}

#endif

}  // namespace zobrilla::signals
