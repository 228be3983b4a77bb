#include "e2e/harness/job_control_shell.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "e2e/harness/descriptors.hpp"

namespace zobrilla::e2e::shell {
namespace {

bool read_exactly(int fd, void* into, std::size_t size) {
  auto* bytes = static_cast<char*>(into);
  while (size > 0) {
    const ssize_t got = ::read(fd, bytes, size);
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

class Shell {
 public:
  Shell(const ProgramStart& start, int orders, int reports) : start_(start), orders_(orders), reports_(reports) {}

  [[noreturn]] void run() {
    take_the_session();
    start_program();
    for (;;) {
      pollfd entries[] = {{orders_, POLLIN, 0}, {child_events_, POLLIN, 0}};
      if (::poll(entries, 2, -1) < 0) continue;
      if (entries[1].revents != 0) take_state_changes();
      if (entries[0].revents != 0) carry_out_an_order();
    }
  }

 private:
  void take_the_session() {
    ::setsid();
    ::ioctl(start_.terminal, TIOCSCTTY, 0);
    ::tcgetattr(start_.terminal, &own_modes_);
    // Taking the terminal back from the program's group must not stop the shell itself.
    ::signal(SIGTTOU, SIG_IGN);
    // A hang-up is the program's to handle; its wait status must still reach the test.
    ::signal(SIGHUP, SIG_IGN);
    // As an interactive shell, it is not stopped or ended by the keys that raise signals: one
    // typed while it has the terminal does nothing to it.  The program starts with them at
    // their defaults.
    for (const int number : {SIGINT, SIGQUIT, SIGTSTP}) ::signal(number, SIG_IGN);
    sigset_t child_signals;
    ::sigemptyset(&child_signals);
    ::sigaddset(&child_signals, SIGCHLD);
    ::sigprocmask(SIG_BLOCK, &child_signals, nullptr);
    child_events_ = ::signalfd(-1, &child_signals, SFD_CLOEXEC);
  }

  void start_program() {
    program_ = ::fork();
    if (program_ == 0) {
      ::setpgid(0, 0);
      // Before exec, so that its first read is in the foreground.
      if (!start_.in_background) ::tcsetpgrp(start_.terminal, ::getpid());
      become_program(start_, false);
    }
    // Both sides set the group and the foreground, whichever runs first.
    ::setpgid(program_, program_);
    if (!start_.in_background) ::tcsetpgrp(start_.terminal, program_);
    for (const int fd : {start_.input, start_.output, start_.error}) {
      if (fd != start_.terminal) ::close(fd);
    }
    report(Report::Event::started, program_);
  }

  void take_state_changes() {
    signalfd_siginfo ignored;
    while (::read(child_events_, &ignored, sizeof ignored) < 0 && errno == EINTR) {
    }
    int status = 0;
    while (::waitpid(program_, &status, WNOHANG | WUNTRACED | WCONTINUED) == program_) {
      if (WIFSTOPPED(status)) {
        stopped_ = true;
        // The shell has the terminal while the job is stopped, in its own modes.
        ::tcsetpgrp(start_.terminal, ::getpgrp());
        ::tcsetattr(start_.terminal, TCSADRAIN, &own_modes_);
        report(Report::Event::stopped, WSTOPSIG(status));
      } else if (WIFCONTINUED(status)) {
        stopped_ = false;
        report(Report::Event::continued, 0);
      } else {
        report(Report::Event::ended, status);
        ::_exit(0);
      }
    }
  }

  void carry_out_an_order() {
    OrderHeader header{};
    std::string bytes;
    if (!read_exactly(orders_, &header, sizeof header)) end_with_the_test();
    bytes.resize(header.length);
    if (!read_exactly(orders_, bytes.data(), bytes.size())) end_with_the_test();
    switch (header.order) {
      // Ctrl+Z's SIGTSTP goes to the whole group, as the terminal sends it.  SIGSTOP goes to
      // the program's process alone, as kill -STOP <pid> sends it: the program is the only
      // process of its group while it runs, but while LeakSanitizer checks the heap at its
      // exit, the group also holds the checker's tracer, which has the program's threads
      // stopped under ptrace.  A SIGSTOP to the group would stop the tracer too (SIGTSTP it
      // blocks), and then nothing would ever go on: the program's own stop is reported to
      // the tracer, not to this shell, so no SIGCONT would ever come.
      case Order::stop: ::kill(-program_, SIGTSTP); break;
      case Order::stop_from_outside: ::kill(program_, SIGSTOP); break;
      case Order::write:
        write_all(start_.terminal, bytes);
        report(Report::Event::wrote, static_cast<std::int32_t>(bytes.size()));
        break;
      case Order::continue_in_foreground:
        ::tcsetpgrp(start_.terminal, program_);
        // A job that runs in the background already gets no SIGCONT, only the terminal.
        if (stopped_) {
          ::kill(-program_, SIGCONT);  // reported when the kernel says it went on
        } else {
          report(Report::Event::continued, 0);
        }
        break;
      case Order::take_terminal: ::tcsetpgrp(start_.terminal, ::getpgrp()); break;
      case Order::continue_in_background:
        ::kill(-program_, SIGCONT);
        if (!stopped_) report(Report::Event::continued, 0);
        break;
    }
  }

  [[noreturn]] void end_with_the_test() {
    ::kill(-program_, SIGKILL);
    ::_exit(0);
  }

  void report(Report::Event event, std::int32_t value) {
    const Report message{event, value};
    write_all(reports_, std::string_view(reinterpret_cast<const char*>(&message), sizeof message));
  }

  const ProgramStart& start_;
  const int orders_;
  const int reports_;
  int child_events_ = -1;
  pid_t program_ = -1;
  bool stopped_ = false;
  termios own_modes_{};
};

}  // namespace

void run(const ProgramStart& start, int orders, int reports) {
  close_all_but({start.terminal, start.input, start.output, start.error, orders, reports});
  Shell(start, orders, reports).run();
}

}  // namespace zobrilla::e2e::shell
