#include "platform/posix/signals.hpp"

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <initializer_list>
#include <string_view>

namespace zobrilla::signals {
namespace {

// What the handlers may touch.  Written by the program's thread before the flag that
// makes it valid, read by the handlers on the same thread.
int guarded_fd = -1;
termios found_attributes{};
termios wanted_attributes{};
volatile std::sig_atomic_t guarded = 0;
volatile std::sig_atomic_t interrupt_only_from_outside = 0;
volatile std::sig_atomic_t display_fd = -1;
const VtHandOver* volatile display_hand_over = nullptr;
// Set while a stop has given the terminal back, until the program takes it up again.
volatile std::sig_atomic_t given_back = 0;
// Whole writes under way, and the stop that waits for their end (0: none).
volatile std::sig_atomic_t writes_under_way = 0;
volatile std::sig_atomic_t stop_waiting = 0;

}  // namespace

std::atomic<int> pending_break_flag{0};

namespace {

static_assert(std::atomic<int>::is_always_lock_free, "the break flag is set inside a signal handler");
std::atomic<int> display_resized{0};
std::atomic<int> display_continued{0};

constexpr std::initializer_list<int> termination_signals = {SIGTERM, SIGHUP, SIGQUIT};

sigset_t set_of(std::initializer_list<int> numbers) {
  sigset_t set;
  ::sigemptyset(&set);
  for (const int number : numbers) ::sigaddset(&set, number);
  return set;
}

// Every signal whose handler touches the terminal.
sigset_t terminal_signals() { return set_of({SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGTSTP, SIGCONT}); }

// Sets attributes without being stopped for it in a background process group.
void set_attributes_quietly(int fd, const termios& attributes) {
  const sigset_t quiet = set_of({SIGTTOU});
  sigset_t before;
  ::sigprocmask(SIG_BLOCK, &quiet, &before);
  while (::tcsetattr(fd, TCSANOW, &attributes) != 0 && errno == EINTR) {
  }
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

void write_all(int fd, std::string_view bytes) {
  while (fd >= 0 && !bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void put_attributes_back() {
  if (guarded) set_attributes_quietly(guarded_fd, found_attributes);
}

void give_display_back() {
  if (display_hand_over != nullptr) write_all(display_fd, display_hand_over->given_back());
}

// Continued: the terminal is taken up again, unless the program goes on in the
// background, where the terminal belongs to the shell until the program is brought to the
// foreground, which continues it once more.
void take_terminal_up_again() {
  const int terminal = guarded ? guarded_fd : display_fd;
  const pid_t foreground = terminal >= 0 ? ::tcgetpgrp(terminal) : -1;
  if (foreground >= 0 && foreground != ::getpgrp()) return;
  // Stopped by us or from outside (SIGSTOP), the shell had the screen meanwhile: the
  // program paints it again from what it showed.
  if (display_hand_over != nullptr) display_continued.store(1);
  if (!given_back) return;
  given_back = 0;
  if (guarded) {
    while (::tcsetattr(guarded_fd, TCSANOW, &wanted_attributes) != 0 && errno == EINTR) {
    }
  }
  if (display_hand_over != nullptr) write_all(display_fd, display_hand_over->taken_up());
}

void set_action(int number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_mask = terminal_signals();
  ::sigdelset(&action.sa_mask, SIGCONT);
  // Reads and writes go on after a handler; the wait for input is a ppoll, which a
  // handler always ends, so that a break is looked at at once.
  action.sa_flags = SA_RESTART;
  ::sigaction(number, &action, nullptr);
}

// Lets the signal's default action happen now: death, or a stop from which it returns.
void take_default_action(int number) {
  set_action(number, SIG_DFL);
  const sigset_t just_this = set_of({number});
  ::sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  ::raise(number);
}

extern "C" void on_stop_signal(int number);

// The stop and the going on, between two whole writes.
void stop_now(int number) {
  stop_waiting = 0;
  put_attributes_back();
  give_display_back();  // the shell gets the whole screen, its colours and its cursor
  given_back = 1;
  take_default_action(number);
  set_action(number, on_stop_signal);
  take_terminal_up_again();
}

[[noreturn]] void end_by(int number) {
  put_attributes_back();
  guarded = 0;
  give_display_back();
  take_default_action(number);
  ::_exit(128 + number);  // only if the signal was blocked from outside
}

extern "C" void on_termination_signal(int number) { end_by(number); }

extern "C" void on_interrupt_signal(int number) {
  if (guarded && interrupt_only_from_outside) end_by(number);
  pending_break_flag.store(1);
}

extern "C" void on_stop_signal(int number) {
  const int saved_errno = errno;
  if (writes_under_way != 0) {
    stop_waiting = number;
  } else {
    stop_now(number);
  }
  errno = saved_errno;
}

extern "C" void on_resize_signal(int) {
  if (display_hand_over != nullptr) display_resized.store(1);
}

extern "C" void on_continue_signal(int) {
  const int saved_errno = errno;
  take_terminal_up_again();
  errno = saved_errno;
}

// A signal that the program was started with ignored stays ignored (nohup, a background
// job of a shell without job control).
void install(int number, void (*handler)(int)) {
  struct sigaction found {};
  if (::sigaction(number, nullptr, &found) != 0 || found.sa_handler == SIG_IGN) return;
  set_action(number, handler);
}

// Changes what the handlers see, with them held off meanwhile.
template <class Change>
void with_terminal_signals_held(Change change) {
  const sigset_t held = terminal_signals();
  sigset_t before;
  ::sigprocmask(SIG_BLOCK, &held, &before);
  change();
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace

void take_in_hand() {
  install(SIGINT, on_interrupt_signal);
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  for (const int number : termination_signals) install(number, on_termination_signal);
  install(SIGTSTP, on_stop_signal);
  set_action(SIGCONT, on_continue_signal);
}

void set_display_terminal(int fd, const VtHandOver* hand_over) {
  with_terminal_signals_held([&] {
    display_fd = fd;
    display_hand_over = fd >= 0 ? hand_over : nullptr;
  });
  // Without a display a resize is nothing to the program.
  if (fd >= 0) set_action(SIGWINCH, on_resize_signal);
}

void guard_terminal(int fd, const termios& found, const termios& wanted) {
  with_terminal_signals_held([&] {
    guarded_fd = fd;
    found_attributes = found;
    wanted_attributes = wanted;
    interrupt_only_from_outside = (wanted.c_lflag & ISIG) == 0;
    guarded = 1;
  });
}

void restore_guarded_terminal() {
  with_terminal_signals_held([] {
    if (guarded) set_attributes_quietly(guarded_fd, found_attributes);
    guarded = 0;
  });
}

bool display_events_pending() {
  return display_resized.load(std::memory_order_relaxed) != 0 || display_continued.load(std::memory_order_relaxed) != 0;
}

DisplayEvents take_display_events() {
  return {.resized = display_resized.exchange(0) != 0, .continued = display_continued.exchange(0) != 0};
}

Wait wait_until_readable(int fd, bool display_events) {
  // Blocked from the look at the flags until ppoll lets them in: a signal between the two
  // would otherwise wait for the next byte, which may never come.
  const sigset_t looked_at = display_events ? set_of({SIGINT, SIGWINCH, SIGCONT}) : set_of({SIGINT});
  sigset_t before;
  ::sigprocmask(SIG_BLOCK, &looked_at, &before);
  Wait outcome = Wait::readable;
  if (pending_break_flag.load() != 0) {
    outcome = Wait::break_pending;
  } else if (display_events && display_events_pending()) {
    outcome = Wait::interrupted;
  } else if (fd >= 0) {  // a descriptor that is not there is left to the read to report
    pollfd entry{fd, POLLIN, 0};
    if (::ppoll(&entry, 1, nullptr, &before) < 0 && errno == EINTR) {
      outcome = pending_break_flag.load() != 0 ? Wait::break_pending : Wait::interrupted;
    }
  }
  const int saved_errno = errno;
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  errno = saved_errno;
  return outcome;
}

WholeWrite::WholeWrite() {
  writes_under_way = writes_under_way + 1;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

WholeWrite::~WholeWrite() {
  std::atomic_signal_fence(std::memory_order_seq_cst);
  writes_under_way = writes_under_way - 1;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  if (writes_under_way != 0 || stop_waiting == 0) return;
  // A stop that came during the write, taken now with the stop signals held off, as a
  // handler would have them.
  const sigset_t held = terminal_signals();
  sigset_t before;
  ::sigprocmask(SIG_BLOCK, &held, &before);
  if (stop_waiting != 0) stop_now(stop_waiting);
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace zobrilla::signals
