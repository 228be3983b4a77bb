#include "platform/posix/signals.hpp"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <initializer_list>
#include <string_view>
#include <unistd.h>

namespace zobrilla::signals {
namespace {

// What the handlers may touch.  Written by the program's thread before the flag that
// makes it valid, read by the handlers on the same thread.
int guarded_fd = -1;
termios found_attributes{};
termios raw_attributes{};
volatile std::sig_atomic_t raw_in_force = 0;
volatile std::sig_atomic_t display_fd = -1;
volatile std::sig_atomic_t display_height = 0;
// Set while a stop has given the display back, until the program takes it up again.
volatile std::sig_atomic_t display_given_back = 0;

std::atomic<int> pending_break{0};
static_assert(std::atomic<int>::is_always_lock_free, "the break flag is set inside a signal handler");

constexpr std::initializer_list<int> termination_signals = {SIGTERM, SIGHUP, SIGQUIT, SIGINT};

// The display's own settings undone, the cursor left where it stands: DECSC saves the
// cursor, DECSTBM with no lines resets the scrolling region (and homes the cursor), DECRC
// brings the cursor back, SGR 0 resets the colours, DECTCEM set shows the cursor.
constexpr std::string_view display_reset = "\x1b" "7" "\x1b[r" "\x1b" "8" "\x1b[0m" "\x1b[?25h";

sigset_t set_of(std::initializer_list<int> numbers) {
  sigset_t set;
  ::sigemptyset(&set);
  for (const int number : numbers) ::sigaddset(&set, number);
  return set;
}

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
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// The scrolling region of the text area set again, which homes the cursor; DECRC then brings
// back the cursor and the colours that DECSC saved when the display was given back.
void take_display_up_again() {
  if (!display_given_back || display_fd < 0 || display_height < 2) return;
  display_given_back = 0;
  char bytes[24] = "\x1b[1;";
  std::size_t size = 4;
  char digits[8];
  std::size_t count = 0;
  for (int rest = display_height - 1; rest > 0 && count < sizeof digits; rest /= 10) {
    digits[count++] = static_cast<char>('0' + rest % 10);
  }
  while (count > 0) bytes[size++] = digits[--count];
  bytes[size++] = 'r';
  bytes[size++] = '\x1b';
  bytes[size++] = '8';
  write_all(display_fd, std::string_view(bytes, size));
}

void give_display_back() {
  if (display_fd < 0) return;
  write_all(display_fd, display_reset);
  display_given_back = 1;
}

void put_attributes_back() {
  if (raw_in_force) set_attributes_quietly(guarded_fd, found_attributes);
}

void take_raw_mode_up_again() {
  if (!raw_in_force) return;
  // Continued in the background: the terminal belongs to the shell until we are brought
  // to the foreground, which continues us once more.
  if (::tcgetpgrp(guarded_fd) != ::getpgrp()) return;
  while (::tcsetattr(guarded_fd, TCSANOW, &raw_attributes) != 0 && errno == EINTR) {
  }
  take_display_up_again();
}

extern "C" void on_break_signal(int);

void set_action(int number, void (*handler)(int)) {
  struct sigaction action {};
  // A break interrupts the read it comes in, so that it is taken at once instead of after
  // the next byte of a pipe that may never come.
  const bool restart_reads = handler != SIG_DFL && handler != on_break_signal;
  action.sa_handler = handler;
  action.sa_mask = set_of(termination_signals);
  ::sigaddset(&action.sa_mask, SIGTSTP);
  action.sa_flags = restart_reads ? SA_RESTART : 0;
  ::sigaction(number, &action, nullptr);
}

// Lets the signal's default action happen now: death, or a stop from which it returns.
void take_default_action(int number) {
  set_action(number, SIG_DFL);
  const sigset_t just_this = set_of({number});
  ::sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  ::raise(number);
}

extern "C" void on_termination_signal(int number) {
  put_attributes_back();
  raw_in_force = 0;
  if (display_fd >= 0) write_all(display_fd, display_reset);
  take_default_action(number);
}

extern "C" void on_stop_signal(int number) {
  const int saved_errno = errno;
  put_attributes_back();
  give_display_back();  // the shell gets the whole screen and its own colours while we are stopped
  take_default_action(number);
  // Continued.
  set_action(number, on_stop_signal);
  take_raw_mode_up_again();
  errno = saved_errno;
}

extern "C" void on_continue_signal(int) {
  const int saved_errno = errno;
  take_raw_mode_up_again();
  errno = saved_errno;
}

extern "C" void on_break_signal(int) { pending_break.store(1); }

// A signal that the program was started with ignored stays ignored (nohup, a background
// job of a shell without job control).
void install(int number, void (*handler)(int)) {
  struct sigaction found {};
  if (::sigaction(number, nullptr, &found) != 0 || found.sa_handler == SIG_IGN) return;
  set_action(number, handler);
}

void install_handlers_once() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (const int number : termination_signals) install(number, on_termination_signal);
  install(SIGTSTP, on_stop_signal);
  set_action(SIGCONT, on_continue_signal);
}

}  // namespace

void ignore_closed_pipe() { std::signal(SIGPIPE, SIG_IGN); }

void set_display_terminal(int fd, int height) {
  display_height = height;
  display_fd = fd;
}

void guard_raw_terminal(int fd, const termios& found, const termios& raw) {
  install_handlers_once();
  const sigset_t guarded = set_of({SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGTSTP, SIGCONT});
  sigset_t before;
  ::sigprocmask(SIG_BLOCK, &guarded, &before);
  guarded_fd = fd;
  found_attributes = found;
  raw_attributes = raw;
  raw_in_force = 1;
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

void restore_guarded_terminal() {
  const sigset_t guarded = set_of({SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGTSTP, SIGCONT});
  sigset_t before;
  ::sigprocmask(SIG_BLOCK, &guarded, &before);
  if (raw_in_force) set_attributes_quietly(guarded_fd, found_attributes);
  raw_in_force = 0;
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

void catch_break_signal() {
  install_handlers_once();
  install(SIGINT, on_break_signal);
}

bool take_pending_break() {
  // Looked at for every key: a plain load first, the exchange only when a break came.
  return pending_break.load(std::memory_order_relaxed) != 0 && pending_break.exchange(0) != 0;
}

}  // namespace zobrilla::signals
