// The signals: trivial handlers, and the terminal given back at a stop or a fatal signal.
#include "platform/posix/signals.hpp"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <initializer_list>
#include <string_view>

#include "platform/posix/signal_origin.hpp"
#include "platform/posix/signal_wait.hpp"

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
// Set while a stop is under way: a continue that comes meanwhile is counted, and the stop
// itself takes the terminal up again once the program is in the foreground.
volatile std::sig_atomic_t stopping = 0;
volatile std::sig_atomic_t continues = 0;
// The terminal asked to send Alt as an Esc before the key, and the bytes that give its own
// setting back and ask again; -1 while nothing is asked.
volatile std::sig_atomic_t alt_keys_fd = -1;
vt::FixedBytes<32> alt_keys_given_back;
vt::FixedBytes<32> alt_keys_taken_up;
// Whole writes under way, and the stop that waits for their end (0: none).
volatile std::sig_atomic_t writes_under_way = 0;
volatile std::sig_atomic_t stop_waiting = 0;

}  // namespace

std::atomic<int> pending_break_flag{0};

namespace {

static_assert(std::atomic<int>::is_always_lock_free, "the break flag is set inside a signal handler");
std::atomic<int> display_resized{0};
std::atomic<int> display_continued{0};

constexpr std::initializer_list<int> termination_signals = {SIGTERM, SIGHUP};
// SIGTTIN and SIGTTOU come from a read or a change of the terminal in the background: each
// is a stop like SIGTSTP.
constexpr std::initializer_list<int> stop_signals = {SIGTSTP, SIGTTIN, SIGTTOU};

sigset_t set_of(std::initializer_list<int> numbers) {
  sigset_t set;
  ::sigemptyset(&set);
  for (const int number : numbers) ::sigaddset(&set, number);
  return set;
}

// Every signal whose handler touches the terminal.
sigset_t terminal_signals() { return set_of({SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT}); }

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

void give_alt_keys_back() { write_all(alt_keys_fd, alt_keys_given_back.view()); }

// The terminal the program holds: the keyboard's, else the display's; -1 for none.
int held_terminal() { return guarded ? guarded_fd : display_fd; }

// The terminal belongs to another process group (the shell's, or another job's).  A
// terminal that is not the controlling one has no foreground to be out of.
bool in_background() {
  const int terminal = held_terminal();
  const pid_t foreground = terminal >= 0 ? ::tcgetpgrp(terminal) : -1;
  return foreground >= 0 && foreground != ::getpgrp();
}

// Once for a stop.  The modes are put back only from the foreground: a shell that has taken
// the terminal meanwhile has put its own on it.
void give_terminal_back() {
  if (given_back) return;
  given_back = 1;
  if (!in_background()) put_attributes_back();
  give_display_back();  // the shell gets the whole screen, its colours and its cursor
  give_alt_keys_back();
}

// In the foreground after any stop, also one that the program did not make itself (SIGSTOP),
// after which the shell has put its own modes on the terminal: the program's modes go back
// on, and the program paints the screen again from what it showed.
void take_terminal_up_again() {
  if (guarded) {
    while (::tcsetattr(guarded_fd, TCSANOW, &wanted_attributes) != 0 && errno == EINTR) {
    }
  }
  if (given_back) {
    given_back = 0;
    // The display's own set-up is not written here: the repaint that follows every continue in
    // the foreground sets the scrolling region, the colours and the cursor before anything else.
    write_all(alt_keys_fd, alt_keys_taken_up.view());
  }
  if (display_hand_over != nullptr) display_continued.store(1);
}

using Handler = void (*)(int);
using InformedHandler = void (*)(int, siginfo_t*, void*);

struct sigaction action_of(int number) {
  struct sigaction action {};
  action.sa_mask = terminal_signals();
  ::sigdelset(&action.sa_mask, SIGCONT);
  // Reads and writes go on after a handler; the wait for input is ended by every handler
  // (signal_wait.hpp), so that a break is looked at at once.  A read or a change of the
  // terminal that raised a stop is not made again on going on: it comes back interrupted,
  // so that the program follows the continue (and repaints) before it reads again.
  action.sa_flags = number == SIGTTIN || number == SIGTTOU ? 0 : SA_RESTART;
  return action;
}

void set_action(int number, Handler handler) {
  struct sigaction action = action_of(number);
  action.sa_handler = handler;
  ::sigaction(number, &action, nullptr);
}

void set_informed_action(int number, InformedHandler handler) {
  struct sigaction action = action_of(number);
  action.sa_sigaction = handler;
  action.sa_flags |= SA_SIGINFO;
  ::sigaction(number, &action, nullptr);
}

extern "C" void on_stop_signal(int number);

// Stops the program by the default action of `number`.  True once it has been stopped and
// continued; false when the kernel has discarded the stop, as it does for a process group
// that no shell looks after (an orphaned one).  The signal is raised while it is held off,
// so that one of its kind already pending (a Ctrl+Z that the terminal took while the modes
// were given back) is the same stop and not a second one after the continue.
bool stop_by(int number) {
  const int before = continues;
  set_action(number, SIG_DFL);
  const sigset_t stop_and_continue = set_of({number, SIGCONT});
  sigset_t held;
  ::sigprocmask(SIG_BLOCK, &stop_and_continue, &held);
  ::raise(number);
  ::sigprocmask(SIG_UNBLOCK, &stop_and_continue, nullptr);  // stops here; the continue is counted
  ::sigprocmask(SIG_SETMASK, &held, nullptr);
  set_action(number, on_stop_signal);
  return continues != before;
}

// The stop and the going on, between two whole writes.  A program continued in the
// background must not go on as if it had the terminal: it stops again, as a read there
// would stop it, until the shell brings it to the foreground, which continues it once more.
void stop_now(int number) {
  stop_waiting = 0;
  stopping = 1;
  give_terminal_back();
  for (bool continued = stop_by(number); continued && in_background();) continued = stop_by(SIGTTIN);
  stopping = 0;
  if (!in_background()) take_terminal_up_again();
}

// Lets the signal's default action happen now: death.
void take_default_action(int number) {
  set_action(number, SIG_DFL);
  const sigset_t just_this = set_of({number});
  ::sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  ::raise(number);
}

[[noreturn]] void end_by(int number) {
  put_attributes_back();
  guarded = 0;
  give_display_back();
  give_alt_keys_back();
  take_default_action(number);
  ::_exit(128 + number);  // only if the signal was blocked from outside
}

extern "C" void on_termination_signal(int number) { end_by(number); }

// Raised by the terminal from a typed key, not sent by kill() from outside; where the system
// cannot tell the two apart, taken as a key, which never ends the program.
bool raised_by_a_key(const siginfo_t* info) {
  return info != nullptr && may_come_from_a_key(info->si_code, this_system_signal_codes());
}

// While the keyboard is raw, its keys raise no signals but in the moments of a stop, when
// the terminal has its own modes back: a typed Ctrl+C is then the break key, as it is while
// the terminal keeps its interrupt key, and only an interrupt from outside ends the program.
extern "C" void on_interrupt_signal(int number, siginfo_t* info, void*) {
  if (guarded && interrupt_only_from_outside && !raised_by_a_key(info)) end_by(number);
  pending_break_flag.store(1);
  wake_the_wait();
}

// Ctrl+\ typed in the moments of a stop is a key of the program's (it moves right), lost
// there, never a death; from outside, or from a terminal that keeps its keys' signals, a
// quit ends the program as a termination does.
extern "C" void on_quit_signal(int number, siginfo_t* info, void*) {
  if (guarded && interrupt_only_from_outside && raised_by_a_key(info)) {
    wake_the_wait();
    return;
  }
  end_by(number);
}

// A stop from the keyboard or from outside waits for the end of a whole write; one that a
// read or a change of the terminal in the background raised cannot wait, as that call
// would only raise it again.
extern "C" void on_stop_signal(int number) {
  const int saved_errno = errno;
  if (number == SIGTSTP && writes_under_way != 0) {
    stop_waiting = number;
  } else {
    stop_now(number);
  }
  wake_the_wait();
  errno = saved_errno;
}

extern "C" void on_resize_signal(int) {
  if (display_hand_over != nullptr) display_resized.store(1);
  wake_the_wait();
}

// A continue during a stop of the program's own is the stop's to follow.  Any other comes
// after a stop from outside (SIGSTOP), or after none.
extern "C" void on_continue_signal(int) {
  const int saved_errno = errno;
  if (stopping) {
    continues = continues + 1;
  } else if (held_terminal() >= 0) {
    if (in_background()) {
      stop_now(SIGTTIN);
    } else {
      take_terminal_up_again();
    }
  }
  wake_the_wait();
  errno = saved_errno;
}

// A signal that the program was started with ignored stays ignored (nohup, a background
// job of a shell without job control).
bool ignored_from_the_start(int number) {
  struct sigaction found {};
  return ::sigaction(number, nullptr, &found) != 0 || found.sa_handler == SIG_IGN;
}
void install(int number, Handler handler) {
  if (!ignored_from_the_start(number)) set_action(number, handler);
}
void install_informed(int number, InformedHandler handler) {
  if (!ignored_from_the_start(number)) set_informed_action(number, handler);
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
  install_informed(SIGINT, on_interrupt_signal);
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  for (const int number : termination_signals) install(number, on_termination_signal);
  install_informed(SIGQUIT, on_quit_signal);
  for (const int number : stop_signals) install(number, on_stop_signal);
  set_action(SIGCONT, on_continue_signal);
  prepare_wakeups();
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

void guard_alt_keys(int fd, std::string_view given_back_bytes, std::string_view taken_up_bytes) {
  with_terminal_signals_held([&] {
    alt_keys_given_back = vt::FixedBytes<32>().put(given_back_bytes);
    alt_keys_taken_up = vt::FixedBytes<32>().put(taken_up_bytes);
    alt_keys_fd = fd;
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

namespace {

// The keyboard's terminal is read only from the foreground: out of it, input typed to the
// shell woke the wait.  The program stops as such a read would stop it, and goes on
// interrupted once the shell has brought it back, so that it paints the screen again at
// once instead of after the next key.  A stop that the kernel discards (no shell looks
// after the program) leaves the read to fail.
bool read_in_background(int fd) {
  if (!guarded || fd != guarded_fd || !in_background()) return false;
  ::raise(SIGTTIN);
  return !in_background();
}

}  // namespace

Wait wait_until_readable(int fd, bool display_events) {
  // From the look at the flags to the end of the wait, a signal that comes ends the wait:
  // otherwise it would wait for the next byte, which may never come.  With the display's
  // events, a stop from outside is among them, as the continue that ends it is followed.
  const SignalWait wait(display_events ? set_of({SIGINT, SIGWINCH, SIGCONT, SIGTSTP}) : set_of({SIGINT}));
  if (pending_break_flag.load() != 0) return Wait::break_pending;
  if (display_events && display_events_pending()) return Wait::interrupted;
  if (fd < 0) return Wait::readable;  // a descriptor that is not there is left to the read to report
  if (!wait.until_readable(fd)) return pending_break_flag.load() != 0 ? Wait::break_pending : Wait::interrupted;
  return read_in_background(fd) ? Wait::interrupted : Wait::readable;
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
