#pragma once
// The real binary started as a test asks (launch.hpp): its standard streams on the terminal,
// pipes, files or devices, the terminal a pseudo-terminal read through libvterm, and, with
// job control, a shell above it that can stop and continue it.  Every wait polls the
// program's outputs in short slices; none sleeps for a fixed time.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "e2e/harness/emulated_screen.hpp"
#include "e2e/harness/escaped.hpp"
#include "e2e/harness/exit_status.hpp"
#include "e2e/harness/launch.hpp"
#include "e2e/harness/program_process.hpp"
#include "e2e/harness/pseudo_terminal.hpp"
#include "e2e/harness/standard_streams.hpp"
#include "e2e/harness/terminal_attributes.hpp"

namespace zobrilla::e2e {

using namespace std::chrono_literals;

class LaunchedProgram {
 public:
  explicit LaunchedProgram(const Launch& launch = {});
  ~LaunchedProgram();
  LaunchedProgram(const LaunchedProgram&) = delete;
  LaunchedProgram& operator=(const LaunchedProgram&) = delete;

  pid_t pid() const { return process_->pid(); }
  pid_t process_group() const;

  // --- What the program is given ---
  // Keys as the terminal's keyboard sends them.
  void type(std::string_view keys);
  // More bytes into a standard input pipe kept open, and the pipe's end.
  void feed(std::string_view bytes) { streams_.feed(bytes); }
  void close_input_pipe() { streams_.close_input_pipe(); }
  // The reader of a standard output pipe goes away.
  void close_output_pipe() { streams_.close_output_pipe(); }
  // The terminal hangs up: its other side goes away.
  void hang_up();

  // --- A live terminal ---
  // The window changes size: libvterm and the pseudo-terminal take the new size, and the
  // kernel sends SIGWINCH to the terminal's foreground process group.
  void resize(TerminalSize size);
  TerminalSize terminal_size() const { return terminal_.size(); }
  // The terminal's output held, as Ctrl+S holds it, and let go again: a write of the program
  // waits meanwhile, and the program in it does not look at anything else.
  void hold_output() { terminal_.hold_output(true); }
  void release_output() { terminal_.hold_output(false); }
  pid_t foreground_group() const { return terminal_.foreground_group(); }
  // Job control (Launch::job_control).  SIGTSTP to the program's group; true once the shell
  // has seen it stop (and taken the terminal back).
  bool stop(std::chrono::milliseconds timeout = 10s);
  // The shell writes to the terminal while the program is stopped, as its prompt would;
  // true once the bytes have reached the screen.
  bool write_over_screen(std::string_view bytes, std::chrono::milliseconds timeout = 10s);
  // SIGSTOP to the program's process (kill -STOP <pid> from another shell); true once the
  // shell has seen it stop (and taken the terminal back).
  bool stop_from_outside(std::chrono::milliseconds timeout = 10s);
  // SIGCONT to the program's group with the terminal left to the shell (bg, or kill -CONT
  // from another shell); true once it goes on.
  bool continue_in_background(std::chrono::milliseconds timeout = 10s);
  // The shell takes the terminal from the program while it runs; true once it has it.
  bool take_terminal_from_program(std::chrono::milliseconds timeout = 10s);
  // Until the shell has seen the program stop once more than `times_stopped_before`.
  bool wait_until_stopped(int times_stopped_before, std::chrono::milliseconds timeout = 10s);
  // The shell's fg: the terminal given to the program's group, then SIGCONT if the program
  // is stopped; true once it goes on.
  bool continue_in_foreground(std::chrono::milliseconds timeout = 10s);
  bool stopped() const { return process_->stopped(); }
  int times_stopped() const { return process_->times_stopped(); }
  int stop_signal() const { return process_->stop_signal(); }

  // --- Waiting ---
  bool wait_for_text(std::string_view text, std::chrono::milliseconds timeout = 10s);
  // Until the program waits in the middle of a write.
  bool wait_until_blocked_writing(std::chrono::milliseconds timeout = 10s);
  // Until a signal has reached the program and waits there while the program holds it off:
  // a key typed with the terminal's signals on has been taken by the line discipline, which
  // does so after the write that typed it.
  bool wait_until_signal_pending(int number, std::chrono::milliseconds timeout = 10s);
  // Until the program is stopped by a tracer (as LeakSanitizer's stops it to check the heap
  // at the exit of a sanitizer build) or has ended.
  bool wait_until_traced_or_ended(std::chrono::milliseconds timeout = 10s);
  // Until the program has switched the terminal's line editing off.
  bool wait_until_raw(std::chrono::milliseconds timeout = 10s);
  // Until the program waits for input with nothing left to take and nothing more to write:
  // blocked without a time-out (a stopped program is not), every byte typed or fed read,
  // nothing written, twice in a row.  True at once when it has ended.
  bool wait_until_idle(std::chrono::milliseconds timeout = 10s);
  bool wait_for_standard_output(std::string_view text, std::chrono::milliseconds timeout = 10s);
  bool wait_for_standard_output_that(const std::function<bool(const std::string&)>& condition,
                                     std::chrono::milliseconds timeout = 10s);
  // How the program ended, once it has, with everything it wrote read; nullopt on a time-out.
  std::optional<ExitStatus> wait_for_exit(std::chrono::milliseconds timeout = 10s);

  // --- What the program did (as read by the last wait) ---
  const EmulatedScreen& screen() const { return screen_; }
  const std::string& terminal_bytes() const { return terminal_bytes_; }
  std::string standard_output() const { return streams_.standard_output(); }
  const std::string& standard_error() const { return streams_.standard_error(); }
  TerminalAttributes terminal_attributes() const { return terminal_.attributes(); }
  const TerminalAttributes& attributes_at_start() const { return attributes_at_start_; }
  int input_status_flags() const { return streams_.input_status_flags(); }
  // A standard input file's offset, which the program shares: after the run, just past the
  // last key it took.
  long input_offset() const { return streams_.input_offset(); }
  long bytes_read() const;
  long cpu_ticks() const;

  // The screen as it stands, the last bytes written (escaped), the last keys typed, what
  // came on standard error and how the program stands: for failure messages.
  std::string describe() const;

 private:
  // Reads whatever the program (and its shell) wrote within `wait`; the bytes of output taken.
  std::size_t pump(std::chrono::milliseconds wait);
  // Pumps until nothing more comes for a little while.
  void drain();
  bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout);
  bool idle_now() const;
  void answer(std::string_view reply);
  void type_before_start(std::string_view keys);

  PseudoTerminal terminal_;
  TerminalAttributes attributes_at_start_;
  EmulatedScreen screen_;
  StandardStreams streams_;
  std::string terminal_bytes_;
  std::string keys_typed_;
  std::unique_ptr<ProgramProcess> process_;
};

}  // namespace zobrilla::e2e
