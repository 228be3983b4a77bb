// Faults where the program meets the operating system: signals at awkward moments (a
// break while output is flushed or before anything is set up, a stop while a write
// blocks, a death while raw), a reader that goes away, a file-size limit, and a closed
// standard output.  Every run ends with exit status 0 and nothing on standard error, or
// dies by the signal it was sent with the terminal put back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <unistd.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <vterm.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "e2e/harness/escaped.hpp"
#include "e2e/harness/exit_status.hpp"
#include "e2e/harness/launched_program.hpp"
#include "e2e/harness/program_start.hpp"

namespace zobrilla::e2e {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view stop_output = "\x13";   // Ctrl+S: the terminal holds the program's writes
constexpr std::string_view start_output = "\x11";  // Ctrl+Q
constexpr std::string_view go_prompt = "Type `go' to begin the generator.";

std::string turns(int count) {
  std::string keys = "go\r";
  for (int turn = 1; turn < count; ++turn) keys += "restart\rgo\r";
  return keys + "exit\r";
}

std::string temporary_path(const std::string& name) {
  return ::testing::TempDir() + "zobrilla_platform_" + name + "_" + std::to_string(::getpid());
}

std::string file_content(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

template <typename Condition>
bool wait_until(Condition condition, std::chrono::milliseconds timeout = 10s) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(200us);
  }
  return true;
}

// The system call the process is in now; -1 when it runs or has gone.
long system_call_of(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/syscall");
  std::string number;
  file >> number;
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stol(number);
}

// Blocked in a write (held by the terminal) or already waiting for input.
bool writing_or_waiting(pid_t pid) {
  const long call = system_call_of(pid);
#ifdef SYS_select
  if (call == SYS_select) return true;
#endif
  // select (the wait's portable form) is pselect6 in glibc.
  return call == SYS_write || call == SYS_ppoll || call == SYS_pselect6 || call == SYS_read;
}

// A shell command in its own process group, killed with it when it takes longer than
// `timeout`; its wait status, or nullopt for a command that had to be killed.
std::optional<int> run_shell(const std::string& command, std::chrono::milliseconds timeout = 10s) {
  const pid_t shell = ::fork();
  if (shell == 0) {
    ::setpgid(0, 0);
    ::signal(SIGPIPE, SIG_DFL);
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::setpgid(shell, shell);
  int status = 0;
  if (wait_until([&] { return ::waitpid(shell, &status, WNOHANG) == shell; }, timeout)) return status;
  ::kill(-shell, SIGKILL);
  ::waitpid(shell, &status, 0);
  return std::nullopt;
}

// A reader that has gone is no full disk: the run ends through the failure end at once,
// its report unwritten, with exit status 0 and the terminal as it was.
class ClosedPipeOnStandardOutput : public ::testing::TestWithParam<Stream> {};

TEST_P(ClosedPipeOnStandardOutput, EndsTheRunAtOnce) {
  Launch launch;
  launch.input = GetParam();
  launch.output = Stream::closed_pipe;
  launch.input_bytes = GetParam() == Stream::pipe ? "go\r" : "";
  launch.keep_input_open = true;  // a run that went on would wait for the closing answer
  LaunchedProgram program(launch);
  EXPECT_EQ(program.wait_for_exit(), 0) << program.describe();
  EXPECT_EQ(program.standard_error(), "");
  EXPECT_EQ(program.terminal_attributes(), program.attributes_at_start());
}

// The reader goes away in the middle of the run, while the program waits for a key.
TEST(ReaderOfStandardOutput, GoneInTheMiddleOfTheRunEndsItAtTheNextWrite) {
  LaunchedProgram program({.output = Stream::pipe});
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  program.close_output_pipe();
  program.type("go\r");
  EXPECT_EQ(program.wait_for_exit(), 0) << program.describe();
  EXPECT_EQ(program.standard_error(), "");
  EXPECT_EQ(program.terminal_attributes(), program.attributes_at_start());
}

INSTANTIATE_TEST_SUITE_P(FromPipeAndTerminal, ClosedPipeOnStandardOutput,
                         ::testing::Values(Stream::pipe, Stream::terminal),
                         [](const auto& info) { return std::string(name_of(info.param)); });

TEST(ReaderOfStandardOutput, AnEndlessPipelineEndsWhenItHasGone) {
  const std::string status_path = temporary_path("pipeline_status");
  const std::string error_path = temporary_path("pipeline_error");
  const std::string output_path = temporary_path("pipeline_output");
  const auto pipeline = run_shell("yes hi | tr -d '\\n' | { '" + std::string(ZOBRILLA_BINARY) + "' 2>'" + error_path +
                                  "'; echo $? >'" + status_path + "'; } | head -c 5 >'" + output_path + "'");
  ASSERT_TRUE(pipeline.has_value()) << "the pipeline was still running after 10 s";
  EXPECT_EQ(file_content(status_path), "0\n");
  EXPECT_EQ(file_content(error_path), "");
  EXPECT_EQ(file_content(output_path).size(), 5U);
  for (const auto& path : {status_path, error_path, output_path}) std::remove(path.c_str());
}

// Past the limit the system refuses the write (EFBIG) as a full disk would: the run goes
// on to its end unharmed.
TEST(FileSizeLimit, RefusesWritesWithoutEndingTheRun) {
  const std::string input_path = temporary_path("limit_input");
  const std::string output_path = temporary_path("limit_output");
  const std::string error_path = temporary_path("limit_error");
  std::ofstream(input_path, std::ios::binary) << turns(20);
  const auto status = run_shell("ulimit -f 1; exec '" + std::string(ZOBRILLA_BINARY) + "' <'" + input_path + "' >'" +
                                output_path + "' 2>'" + error_path + "'");
  ASSERT_TRUE(status.has_value()) << "still running after 10 s";
  EXPECT_EQ(ExitStatus{*status}, 0) << ExitStatus{*status}.described();
  EXPECT_EQ(file_content(error_path), "");
  const std::string transcript = file_content(output_path);
  EXPECT_GT(transcript.size(), 0U);
  EXPECT_LE(transcript.size(), 1024U) << "the limit was not in force";
  for (const auto& path : {input_path, output_path, error_path}) std::remove(path.c_str());
}

// Standard input the terminal opened for reading only, standard output closed: the
// display's own descriptor for the terminal must not take the place of standard output,
// or the transcript would go to the terminal.  Without a standard output the run ends at
// its first flush, through the failure end.
TEST(ClosedStandardOutput, TheTerminalNeverTakesItsPlace) {
  const std::string error_path = temporary_path("closed_output_error");
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int terminal = ::open("/dev/tty", O_RDONLY);
    const int error = ::open(error_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::close(STDOUT_FILENO);  // and no output given: it stays closed
    become_program({.path = ZOBRILLA_BINARY, .input = terminal, .output = -1, .error = error,
                    .environment = program_environment({.frozen_time = ""})},
                   false);
  }
  ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
  std::string terminal_bytes;
  int status = 0;
  const bool ended = wait_until([&] {
    char block[4096];
    for (ssize_t got; (got = ::read(master, block, sizeof block)) > 0;) terminal_bytes.append(block, static_cast<std::size_t>(got));
    return ::waitpid(pid, &status, WNOHANG) == pid;
  });
  if (!ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  ::close(master);
  EXPECT_TRUE(ended) << "the program went on as if it had a standard output: " << escaped(terminal_bytes);
  EXPECT_TRUE(ended && ExitStatus{status} == 0) << ExitStatus{status}.described();
  EXPECT_EQ(file_content(error_path), "");
  // With standard output redirected the display shows what is typed, never the lines.
  EXPECT_EQ(terminal_bytes.find(go_prompt), std::string::npos)
      << "the transcript reached the terminal: " << escaped(terminal_bytes);
  std::remove(error_path.c_str());
}

#if defined(__x86_64__)
// Whether a system call (stopped at its entry) works on standard input or output.
bool touches_standard_stream(const user_regs_struct& registers) {
  const auto fd = static_cast<long>(registers.rdi);
  if (fd != STDIN_FILENO && fd != STDOUT_FILENO) return false;
  switch (registers.orig_rax) {
    case SYS_ioctl: case SYS_fcntl: case SYS_fstat: case SYS_newfstatat: case SYS_read: case SYS_write: case SYS_lseek:
      return true;
    default:
      return false;
  }
}

bool takes_the_interrupt(const user_regs_struct& registers) {
  return registers.orig_rax == SYS_rt_sigaction && registers.rdi == SIGINT && registers.rsi != 0;
}
#endif

// A break in the first moments of the run must not kill it by the default action: the
// interrupt is in hand before the program so much as looks at its standard streams.
// Followed system call by system call, so that the order is certain.
TEST(BreakAtTheVeryStart, TheInterruptIsInHandBeforeTheStreamsAreLookedAt) {
#if !defined(__x86_64__)
  GTEST_SKIP() << "the system calls are read from x86-64 registers";
#else
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    const int null_device = ::open("/dev/null", O_RDWR);
    // As a shell starts it, whatever the test was started with (a background job of a
    // shell without job control ignores SIGINT, and so would the program).
    become_program({.path = ZOBRILLA_BINARY, .input = null_device, .output = null_device, .error = null_device,
                    .environment = program_environment({.frozen_time = ""})},
                   false);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);  // stopped at the exec
  ASSERT_TRUE(WIFSTOPPED(status));
  ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  std::optional<int> interrupt_taken_at;
  std::optional<int> streams_looked_at;
  int calls = 0;
  bool at_entry = true;
  int signal_to_deliver = 0;
  while (!streams_looked_at) {
    ::ptrace(PTRACE_SYSCALL, pid, nullptr, signal_to_deliver);
    signal_to_deliver = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) break;
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
      signal_to_deliver = WSTOPSIG(status);
      continue;
    }
    if (at_entry) {
      user_regs_struct registers{};
      ::ptrace(PTRACE_GETREGS, pid, nullptr, &registers);
      if (takes_the_interrupt(registers) && !interrupt_taken_at) interrupt_taken_at = calls;
      if (touches_standard_stream(registers)) streams_looked_at = calls;
      ++calls;
    }
    at_entry = !at_entry;
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(streams_looked_at.has_value()) << "the program never looked at its streams";
  ASSERT_TRUE(interrupt_taken_at.has_value()) << "the interrupt was not taken before the streams were looked at";
  EXPECT_LT(*interrupt_taken_at, *streams_looked_at);
#endif
}

// Standard input a pipe that stays open and empty, standard output the terminal, which
// holds the program's first flush (Ctrl+S) until it is let go (Ctrl+Q).  The interrupt
// comes at many moments around that flush: while the write is held, as it is let go, and
// while the program waits for input.  Every time the break ends the run at once.
TEST(BreakAroundTheFlush, EndsTheRunWheneverItComes) {
  constexpr int trials = 200;
  constexpr auto held = 1000us;
  for (int trial = 0; trial < trials; ++trial) {
    const auto moment = std::chrono::microseconds(trial * 2 * held.count() / trials);
    Launch launch;
    launch.input = Stream::pipe;
    launch.keep_input_open = true;
    launch.output = Stream::terminal;
    LaunchedProgram program(launch);
    program.type(stop_output);
    ASSERT_TRUE(wait_until([&] { return writing_or_waiting(program.pid()); })) << "trial " << trial;
    if (moment < held) {
      std::this_thread::sleep_for(moment);
      ::kill(program.pid(), SIGINT);
      std::this_thread::sleep_for(held - moment);
      program.type(start_output);
    } else {
      std::this_thread::sleep_for(held);
      program.type(start_output);
      std::this_thread::sleep_for(moment - held);
      ::kill(program.pid(), SIGINT);
    }
    ASSERT_EQ(program.wait_for_exit(5s), 0) << "trial " << trial << " (the break " << moment.count()
                                             << " us into the held flush)\n" << program.describe();
    ASSERT_NE(program.screen().text().find("? *Break*"), std::string::npos) << "trial " << trial << "\n"
                                                                            << program.describe();
    EXPECT_EQ(program.standard_error(), "");
  }
}

// A death by signal while the keyboard is raw puts back the terminal's attributes, and
// gives back its scrolling region, its colours and its cursor shape, the cursor shown
// where it stood.  An interrupt while raw can only come from outside (the terminal's keys
// raise none): it ends the program as the others do.
class DeathWhileRaw : public ::testing::TestWithParam<int> {};

TEST_P(DeathWhileRaw, GivesTheTerminalBackAsItWasFound) {
  const rlimit no_core{0, 0};
  ::setrlimit(RLIMIT_CORE, &no_core);  // SIGQUIT would dump one
  LaunchedProgram program;
  ASSERT_TRUE(program.wait_for_text(go_prompt)) << program.describe();
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  ASSERT_EQ(program.screen().cursor_shape(), VTERM_PROP_CURSORSHAPE_UNDERLINE) << program.describe();
  const std::size_t written_before = program.terminal_bytes().size();
  ::kill(program.pid(), GetParam());
  const auto status = program.wait_for_exit();
  ASSERT_TRUE(status && status->killed()) << program.describe();
  EXPECT_EQ(status->signal(), GetParam());
  EXPECT_EQ(program.terminal_attributes(), program.attributes_at_start());
  // DECSC, the whole screen's scrolling region, DECRC, the terminal's colours, its default
  // cursor shape, the cursor shown; then the Alt keys as the terminal had them (XTRESTORE,
  // between DECSC and DECRC).
  EXPECT_EQ(escaped(program.terminal_bytes().substr(written_before)),
            escaped("\x1b" "7" "\x1b[r" "\x1b" "8" "\x1b[0m" "\x1b[0 q" "\x1b[?25h" "\x1b" "7" "\x1b[?1036;1039r" "\x1b" "8"));
  EXPECT_EQ(program.screen().cursor_shape(), VTERM_PROP_CURSORSHAPE_BLOCK) << "the terminal's default";
  EXPECT_TRUE(program.screen().cursor_visible());
}

INSTANTIATE_TEST_SUITE_P(TerminationSignals, DeathWhileRaw, ::testing::Values(SIGTERM, SIGHUP, SIGQUIT, SIGINT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// xterm sends Alt with a key as the key's byte with the eighth bit set unless it is asked to
// send an Esc before the key.  The program asks while its keyboard is the raw terminal,
// keeping the terminal's own setting first (XTSAVE, then DECSET), and gives that setting
// back (XTRESTORE) at every end, as at a death; a stop gives it back and going on asks again.
// Emacs's terminal takes the restore for a reset of the scrolling region that homes the
// cursor: at the end of a run it comes before the display's last placement of the cursor,
// and at a stop, where none follows, the cursor is kept around it (DECSC, DECRC).
constexpr std::string_view alt_keys_asked = "\x1b[?1036;1039s\x1b[?1036;1039h";
constexpr std::string_view alt_keys_restored = "\x1b[?1036;1039r";
constexpr std::string_view alt_keys_given_back_in_place = "\x1b" "7" "\x1b[?1036;1039r" "\x1b" "8";

// The end of a run: the restore, then the display's own: the region reset, the colours, the
// cursor placed by its address and shown.
bool ends_with_the_restore_then_the_last_placement(const std::string& bytes) {
  const std::size_t restore = bytes.rfind(alt_keys_restored);
  if (restore == std::string::npos) return false;
  static const std::regex display_given_back(R"(\x1b\[r(\x1b\[[0-9 ;]*[mq])*\x1b\[[0-9]+(;[0-9]+)?H\x1b\[\?25h)");
  return std::regex_match(bytes.substr(restore + alt_keys_restored.size()), display_given_back);
}

std::size_t occurrences(const std::string& bytes, std::string_view piece) {
  std::size_t count = 0;
  for (auto at = bytes.find(piece); at != std::string::npos; at = bytes.find(piece, at + 1)) ++count;
  return count;
}

TEST(AltKeys, AreAskedToSendEscWhileTheKeyboardIsTheTerminalAndGivenBackAtTheEnd) {
  const struct {
    const char* name;
    Launch launch;
    std::vector<std::string> keys;  // each typed once the program waits
    bool asked;
  } cases[] = {
      {"the end of the run", {}, {"go\rexit\r"}, true},
      {"a break and the key wait", {}, {"\x03", " "}, true},
      {"standard output redirected, the display on the keyboard's terminal", {.output = Stream::file}, {"go\rexit\r"},
       true},
      {"the keyboard redirected", {.input = Stream::file, .input_bytes = "go\rexit\r"}, {}, false},
  };
  for (const auto& c : cases) {
    LaunchedProgram program(c.launch);
    for (const std::string& keys : c.keys) {
      ASSERT_TRUE(program.wait_until_idle()) << c.name << "\n" << program.describe();
      program.type(keys);
    }
    ASSERT_EQ(program.wait_for_exit(), 0) << c.name << "\n" << program.describe();
    const std::string& bytes = program.terminal_bytes();
    if (c.asked) {
      EXPECT_TRUE(bytes.starts_with(alt_keys_asked)) << c.name << ": " << escaped(bytes.substr(0, 80));
      EXPECT_TRUE(ends_with_the_restore_then_the_last_placement(bytes)) << c.name << ": " << escaped_tail(bytes, 80);
      EXPECT_EQ(occurrences(bytes, alt_keys_asked), 1u) << c.name;
      EXPECT_EQ(occurrences(bytes, alt_keys_restored), 1u) << c.name;
      EXPECT_EQ(bytes.find("\x1b" "7"), std::string::npos) << c.name << ": nothing that a dumb terminal shows";
    } else {
      EXPECT_EQ(bytes.find("1036"), std::string::npos) << c.name << ": " << escaped(bytes);
    }
  }
}

// (The session's process group is orphaned, so the stop itself is skipped and the program
// goes on at once; the bytes of both halves still show.)
TEST(AltKeys, AreGivenBackAtAStopAndAskedForAgainOnGoingOn) {
  LaunchedProgram program;
  ASSERT_TRUE(program.wait_for_text(go_prompt)) << program.describe();
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  const std::size_t written_before_the_stop = program.terminal_bytes().size();
  ::kill(program.pid(), SIGTSTP);
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  const std::string around_the_stop = program.terminal_bytes().substr(written_before_the_stop);
  const std::size_t given_back = around_the_stop.find(alt_keys_given_back_in_place);
  ASSERT_NE(given_back, std::string::npos) << escaped(around_the_stop);
  EXPECT_LT(around_the_stop.find("\x1b[r"), given_back) << escaped(around_the_stop);
  EXPECT_NE(around_the_stop.find(alt_keys_asked, given_back), std::string::npos) << escaped(around_the_stop);
  program.type("go\rexit\r");
  EXPECT_EQ(program.wait_for_exit(), 0) << program.describe();
  EXPECT_TRUE(ends_with_the_restore_then_the_last_placement(program.terminal_bytes()))
      << escaped_tail(program.terminal_bytes(), 80);
}

// The screen a session shows at its end.
struct FinalScreen {
  std::string text;
  int cursor_line = 0;
  int cursor_column = 0;
};

FinalScreen final_screen(const LaunchedProgram& program) {
  return {program.screen().text(), program.screen().cursor_line(), program.screen().cursor_column()};
}

// Whether `bytes` end between two whole pieces of output: no UTF-8 character and no
// escape sequence left unfinished.
bool ends_between_whole_pieces(std::string_view bytes) {
  std::size_t continuation = 0;
  while (continuation < bytes.size() && (bytes[bytes.size() - 1 - continuation] & 0xC0) == 0x80) ++continuation;
  if (continuation > 0) {
    const auto lead = static_cast<unsigned char>(bytes[bytes.size() - 1 - continuation]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (continuation + 1 != length) return false;
  } else if (!bytes.empty() && (bytes.back() & 0xC0) == 0xC0) {
    return false;  // a lead byte without its continuation
  }
  const std::size_t escape = bytes.rfind('\x1b');
  if (escape == std::string_view::npos || bytes.size() - escape > 16) return true;
  const std::string_view sequence = bytes.substr(escape + 1);
  if (sequence.empty()) return false;
  if (sequence[0] != '[') return true;  // ESC and one byte
  return sequence.find_first_of("@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~", 1) !=
         std::string_view::npos;
}

// A stop that came in the middle of a write would give the terminal back (and, going on,
// take it up) inside a control sequence or a glyph, and the rest would show as stray
// characters.  A storm of stops while a long write waits for the terminal to take it bit
// by bit leaves the very screen of a run without stops, and every give-back lies between
// whole pieces of output.  (The session's process group is orphaned, so each stop gives
// back and takes up without stopping.)
TEST(StopStorm, WhileALongWriteWaitsLeavesNoStrayCharacter) {
  // Wrong answers of full blocks, each a glyph of three bytes: a cut almost anywhere falls
  // inside something.
  std::string keys;
  for (int answer = 0; answer < 300; ++answer) keys += std::string(200, '\xDB') + "\r";
  const Launch launch{.input = Stream::file, .input_bytes = keys + turns(1)};
  FinalScreen undisturbed;
  {
    LaunchedProgram program(launch);
    ASSERT_EQ(program.wait_for_exit(), 0) << program.describe();
    undisturbed = final_screen(program);
  }
  LaunchedProgram program(launch);
  // The terminal is not read until the program waits in a write for room; then a stop
  // comes, and the terminal takes what it has been given so far.
  int stops = 0;
  while (wait_until([&] { return system_call_of(program.pid()) == SYS_write; }, 500ms)) {
    ::kill(program.pid(), SIGTSTP);
    ++stops;
    program.wait_for_exit(1ms);  // reads what the terminal has, once
  }
  ASSERT_GT(stops, 0) << "the writes never waited";
  ASSERT_EQ(program.wait_for_exit(), 0) << program.describe();
  const FinalScreen stormed = final_screen(program);
  EXPECT_EQ(stormed.text, undisturbed.text) << program.describe();
  EXPECT_EQ(stormed.cursor_line, undisturbed.cursor_line);
  EXPECT_EQ(stormed.cursor_column, undisturbed.cursor_column);
  const std::string& bytes = program.terminal_bytes();
  constexpr std::string_view given_back = "\x1b" "7" "\x1b[r";
  int given_backs = 0;
  for (std::size_t at = bytes.find(given_back); at != std::string::npos; at = bytes.find(given_back, at + 1)) {
    ++given_backs;
    EXPECT_TRUE(ends_between_whole_pieces(std::string_view(bytes).substr(0, at)))
        << "given back inside a piece of output: " << escaped(bytes.substr(at > 24 ? at - 24 : 0, 48));
  }
  EXPECT_GT(given_backs, 0);
}

}  // namespace
}  // namespace zobrilla::e2e
