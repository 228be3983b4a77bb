/*
 * Drives the program under test from the outside: starts it on a pseudo-terminal, types at it,
 * passes job-control orders to the shell above it and waits for their effects. Output and shell
 * reports come in through pump, which adds to the byte log, the emulated screen, the streams and
 * the process record. The waits alternate a check of that state, or of the kernel's view of the
 * process and terminal, with a short pump. Nothing is collected between calls, so the accessors
 * and describe show what the last pump took.
 */
#include "e2e/harness/launched_program.hpp"

#include <poll.h>
#include <unistd.h>

#include <csignal>

#include <array>
#include <cerrno>
#include <cstring>
#include <sstream>

#include "e2e/harness/descriptors.hpp"
#include "e2e/harness/process_state.hpp"
#include "e2e/harness/program_start.hpp"

namespace zobrilla::e2e {
namespace {

// Bounds how long a condition in wait_until goes unchecked, and the length of one quiet slice in
// drain.
constexpr auto poll_slice = 2ms;
// Longer than poll_slice, so that the two quiet checks of wait_until_idle cover about 20 ms of
// silence.
constexpr auto idle_slice = 10ms;

// The values are positional and must follow the member order of ProgramStart; the four descriptors
// are all ints, so swapping two would still compile. Job control forces the controlling terminal
// even when the launch turns it off.
ProgramStart start_for(const Launch& launch, const StandardStreams& streams, int terminal) {
  return {ZOBRILLA_BINARY,
          streams.child_input(),
          streams.child_output(),
          streams.child_error(),
          terminal,
          launch.controlling_terminal || launch.job_control,
          program_environment(launch),
          launch.address_space_limit,
          launch.started_in_background};
}

}  // namespace

// The initial attributes are taken before anything can change the terminal, so a test can compare
// them with what the program leaves behind.
LaunchedProgram::LaunchedProgram(const Launch& launch)
    : terminal_(launch.size),
      attributes_at_start_(terminal_.attributes()),
      screen_(launch.size, [this](std::string_view reply) { answer(reply); }),
      streams_(launch, terminal_.slave()) {
  // A pipe to a child that has gone (the job-control shell, say) fails with EPIPE, which the
  // harness's waits then describe, instead of killing the test without a word.
  // The program itself starts with every signal at its default.
  ::signal(SIGPIPE, SIG_IGN);
  if (!launch.typed_before_start.empty()) type_before_start(launch.typed_before_start);
  // Made in the body, not the initializer list, so that SIGPIPE is already ignored and the early
  // keys are already in the terminal when the program starts.
  process_ = std::make_unique<ProgramProcess>(start_for(launch, streams_, terminal_.slave()), launch.job_control);
  // Only after the start, when the child has its own copies. A pipe reports its end only once
  // every copy of the writing side is closed, this process's included.
  streams_.close_child_ends();
}

// The terminal's line editing takes the keys in (and echoes them) before the program is
// there: a whole line is waiting for it once the terminal says it can be read.
void LaunchedProgram::type_before_start(std::string_view keys) {
  // Cannot go through type: that may pump, and pump needs process_, which does not exist yet.
  keys_typed_.append(keys);
  write_all(terminal_.master(), keys);
  // The slave turns readable only when a line is complete. Keys without a line end use up the
  // whole five seconds, and the start then goes on regardless.
  pollfd waiting{terminal_.slave(), POLLIN, 0};
  ::poll(&waiting, 1, 5000);
}

// Members go in reverse order of declaration, so process_ ends the program before the streams and
// the terminal it uses are closed.
LaunchedProgram::~LaunchedProgram() = default;

pid_t LaunchedProgram::process_group() const { return ::getpgid(pid()); }

void LaunchedProgram::type(std::string_view keys) {
  keys_typed_.append(keys);
  // The master is non-blocking and may take only part of the keys: if 3 of 10 bytes go in, the
  // remaining 7 are tried on the next round.
  while (!keys.empty() && terminal_.master() >= 0) {
    const ssize_t written = ::write(terminal_.master(), keys.data(), keys.size());
    if (written > 0) {
      keys.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && (errno == EAGAIN || errno == EINTR)) {
      pump(5ms);  // the program may be waiting for its output to be read before it reads on
    } else {
      return;
    }
  }
}

// Replies of the emulated screen go in like keys but stay out of keys_typed_, so describe lists
// only what the test typed.
void LaunchedProgram::answer(std::string_view reply) {
  if (terminal_.master() >= 0) write_all(terminal_.master(), reply);
}

void LaunchedProgram::hang_up() {
  // Takes in what has already been written, since the master cannot be read once it is hung up.
  pump(0ms);
  terminal_.hang_up();
}

void LaunchedProgram::resize(TerminalSize size) {
  pump(0ms);  // what was written for the old size is shown at the old size
  screen_.resize(size);
  terminal_.resize(size);
}

bool LaunchedProgram::stop(std::chrono::milliseconds timeout) {
  // No stop count is compared here, so a program already known to be stopped satisfies the wait at
  // once.
  process_->order(shell::Order::stop);
  const bool stopped_in_time = wait_until([&] { return process_->stopped() || process_->ended(); }, timeout);
  drain();
  return stopped_in_time && process_->stopped();
}

bool LaunchedProgram::write_over_screen(std::string_view bytes, std::chrono::milliseconds timeout) {
  const std::size_t before = terminal_bytes_.size();
  process_->order(shell::Order::write, bytes);
  // Counts terminal bytes from any writer, without comparing them: with 120 bytes before and an
  // order of 5, it waits for at least 125.
  return wait_until([&] { return terminal_bytes_.size() >= before + bytes.size(); }, timeout);
}

bool LaunchedProgram::stop_from_outside(std::chrono::milliseconds timeout) {
  const int before = process_->times_stopped();
  process_->order(shell::Order::stop_from_outside);
  return wait_until_stopped(before, timeout);
}

bool LaunchedProgram::continue_in_background(std::chrono::milliseconds timeout) {
  const int continued_before = process_->times_continued();
  const int stopped_before = process_->times_stopped();
  process_->order(shell::Order::continue_in_background);
  // A program that stops again at once may be seen stopped without being seen going on.
  return wait_until(
             [&] {
               // A program that was running already counts too, because the shell then reports a
               // continuation itself.
               return process_->times_continued() > continued_before || process_->times_stopped() > stopped_before ||
                      process_->ended();
             },
             timeout) &&
         !process_->ended();
}

bool LaunchedProgram::take_terminal_from_program(std::chrono::milliseconds timeout) {
  process_->order(shell::Order::take_terminal);
  // The shell sends no report for this order, so the result is read from the terminal.
  return wait_until([&] { return foreground_group() != process_group(); }, timeout);
}

bool LaunchedProgram::wait_until_stopped(int times_stopped_before, std::chrono::milliseconds timeout) {
  // An earlier stop does not count: called with 1, this needs a second stop that still holds. An
  // ended program finishes the wait early, but the result is then taken from stopped().
  const bool stopped_in_time = wait_until(
      [&] { return (process_->times_stopped() > times_stopped_before && process_->stopped()) || process_->ended(); },
      timeout);
  drain();
  return stopped_in_time && process_->stopped();
}

bool LaunchedProgram::continue_in_foreground(std::chrono::milliseconds timeout) {
  const int before = process_->times_continued();
  process_->order(shell::Order::continue_in_foreground);
  return wait_until([&] { return process_->times_continued() > before || process_->ended(); }, timeout) &&
         !process_->ended();
}

bool LaunchedProgram::wait_for_text(std::string_view text, std::chrono::milliseconds timeout) {
  return wait_until([&] { return screen_.text().find(text) != std::string::npos; }, timeout);
}

bool LaunchedProgram::wait_until_blocked_writing(std::chrono::milliseconds timeout) {
  return wait_until([&] { return proc::blocked_in_write(pid()); }, timeout);
}

bool LaunchedProgram::wait_until_signal_pending(int number, std::chrono::milliseconds timeout) {
  return wait_until([&] { return proc::signal_pending(pid(), number); }, timeout);
}

bool LaunchedProgram::wait_until_traced_or_ended(std::chrono::milliseconds timeout) {
  // /proc shows a job-control stop and a tracer's stop alike; under the shell, the absence of a
  // reported stop tells them apart.
  return wait_until([&] { return process_->ended() || (!process_->stopped() && proc::is_stopped(pid())); }, timeout);
}

bool LaunchedProgram::wait_until_raw(std::chrono::milliseconds timeout) {
  return wait_until([&] { return !terminal_attributes().line_editing(); }, timeout);
}

bool LaunchedProgram::wait_until_idle(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int quiet_checks = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    const bool wrote = pump(idle_slice) > 0;
    if (process_->ended()) return true;
    // Any output or sign of activity starts the count again: quiet, output, quiet, quiet gives 1,
    // 0, 1, 2. One check alone could fall between two steps of the program's work.
    quiet_checks = !wrote && idle_now() ? quiet_checks + 1 : 0;
    if (quiet_checks >= 2) return true;
  }
  return false;
}

bool LaunchedProgram::wait_for_standard_output(std::string_view text, std::chrono::milliseconds timeout) {
  return wait_until([&] { return standard_output().find(text) != std::string::npos; }, timeout);
}

bool LaunchedProgram::wait_for_standard_output_that(const std::function<bool(const std::string&)>& condition,
                                                    std::chrono::milliseconds timeout) {
  return wait_until([&] { return condition(standard_output()); }, timeout);
}

std::optional<ExitStatus> LaunchedProgram::wait_for_exit(std::chrono::milliseconds timeout) {
  if (wait_until([&] { return process_->ended(); }, timeout)) drain();
  return process_->status();
}

long LaunchedProgram::bytes_read() const { return proc::bytes_read(pid()); }
long LaunchedProgram::cpu_ticks() const { return proc::cpu_ticks(pid()); }

// A blocked program may simply not have woken yet for bytes already sent, so both input queues
// must be empty as well.
bool LaunchedProgram::idle_now() const {
  return !process_->stopped() && proc::waits_without_timeout(pid()) && terminal_.unread_input() == 0 &&
         streams_.unread_input() == 0;
}

// Every source is tried after the poll, whichever woke it. The result counts output bytes only: a
// slice that brings just a shell report returns 0.
std::size_t LaunchedProgram::pump(std::chrono::milliseconds wait) {
  std::array<pollfd, 4> entries{};
  nfds_t count = 0;
  for (const int fd : {terminal_.master(), streams_.output_pipe(), streams_.error_pipe(), process_->report_pipe()}) {
    // Absent or closed descriptors are -1, such as the report pipe without a shell or the master
    // after a hang-up.
    if (fd >= 0) entries[count++] = {fd, POLLIN, 0};
  }
  ::poll(entries.data(), count, static_cast<int>(wait.count()));
  std::string from_terminal;
  read_available(terminal_.master(), from_terminal);
  terminal_bytes_ += from_terminal;
  screen_.feed(from_terminal);
  const std::size_t taken = from_terminal.size() + streams_.collect();
  process_->collect();
  return taken;
}

void LaunchedProgram::drain() {
  // Bytes written just before a stop or an end may still be on their way through the
  // terminal's buffers.
  for (int quiet = 0; quiet < 2;) quiet = pump(poll_slice) > 0 ? 0 : quiet + 1;
}

// The condition is checked before the deadline, so a zero timeout still gets one check, and
// whatever the last pump brought is looked at before giving up.
bool LaunchedProgram::wait_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    pump(poll_slice);
  }
}

std::string LaunchedProgram::describe() const {
  std::ostringstream text;
  text << screen_.framed();
  text << "last bytes written to the terminal: " << escaped_tail(terminal_bytes_, 400) << '\n';
  text << "last keys typed: " << escaped_tail(keys_typed_, 80) << '\n';
  // Output that is not redirected is already part of the screen and the terminal bytes above.
  if (streams_.output_redirected()) text << "standard output: " << escaped_tail(standard_output(), 400) << '\n';
  if (!standard_error().empty()) text << "standard error: " << escaped_tail(standard_error(), 2000) << '\n';
  text << "the program: ";
  if (const auto& status = process_->status()) text << status->described();
  else if (process_->stopped()) text << "stopped by " << sigabbrev_np(process_->stop_signal());
  else text << "running";
  text << '\n';
  return text.str();
}

}  // namespace zobrilla::e2e
