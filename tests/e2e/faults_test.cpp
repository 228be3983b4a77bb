// Faults of the standard streams: output on a full device or a closed pipe, a terminal
// that hangs up while a key is awaited, a non-blocking standard input, and signals that
// arrive in the middle of a key's escape sequence.  The program ends (or goes on) in order,
// with exit status 0, never spins and never loses a key that arrived.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "e2e/harness/launched_program.hpp"
#include "support/run_checks.hpp"

namespace zobrilla::e2e {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view two_turns = "go\rrestart\rgo\rexit\r";

Launch arrangement(Stream input, Stream output, std::string input_bytes = {}) {
  Launch launch;
  launch.input = input;
  launch.output = output;
  launch.input_bytes = std::move(input_bytes);
  return launch;
}

void type_when_raw(LaunchedProgram& program, std::string_view keys) {
  ASSERT_TRUE(program.wait_until_raw()) << "the terminal never left its line editing";
  program.type(keys);
}

// Output that cannot be written because the device is full is no fault of a device: the
// run goes on to its orderly end.  (A pipe whose reader has gone ends the run: see
// platform_faults_test.cpp.)
class UnwritableOutput : public ::testing::TestWithParam<std::tuple<Stream, Stream>> {};

TEST_P(UnwritableOutput, TheRunGoesOnToItsEnd) {
  const auto [input, output] = GetParam();
  LaunchedProgram program(arrangement(input, output, input == Stream::pipe ? std::string(two_turns) : ""));
  if (input == Stream::terminal) type_when_raw(program, two_turns);
  EXPECT_EQ(program.wait_for_exit(), 0) << program.describe();
  EXPECT_EQ(program.standard_error(), "");
  if (input == Stream::terminal) {
    EXPECT_EQ(program.terminal_attributes(), program.attributes_at_start());
    // Every key was taken: the second turn's closing answer is echoed on the terminal.
    EXPECT_NE(program.screen().text().find("exit"), std::string::npos) << program.describe();
  }
}

INSTANTIATE_TEST_SUITE_P(FullDevice, UnwritableOutput,
                         ::testing::Combine(::testing::Values(Stream::pipe, Stream::terminal),
                                            ::testing::Values(Stream::full_device)),
                         [](const auto& info) {
                           return std::string("From") + name_of(std::get<0>(info.param)) + "To" +
                                  name_of(std::get<1>(info.param));
                         });

// A terminal that hangs up while the program waits for a key: the waiting read fails
// with EIO, and the run ends with the failure report instead of waiting or spinning.
TEST(HungUpTerminal, EndsTheRunWithTheFailureReport) {
  Launch launch = arrangement(Stream::terminal, Stream::file);
  launch.controlling_terminal = false;  // no SIGHUP: only the failing read is left
  LaunchedProgram program(launch);
  type_when_raw(program, "go\r");
  ASSERT_TRUE(program.wait_for_standard_output("Type `restart'")) << program.describe();
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  program.hang_up();
  ASSERT_EQ(program.wait_for_exit(), 0) << program.describe();
  EXPECT_EQ(program.standard_error(), "");
  const std::string transcript = program.standard_output();
  EXPECT_EQ(proof::wrong_ending(transcript), "") << escaped(transcript);
  EXPECT_NE(transcript.find(" in module ZOBRILLA at address "), std::string::npos) << escaped(transcript);
}

TEST(HungUpTerminal, EndsTheClosingKeyWait) {
  Launch launch = arrangement(Stream::terminal, Stream::terminal);
  launch.controlling_terminal = false;
  LaunchedProgram program(launch);
  type_when_raw(program, "go\x03");
  ASSERT_TRUE(program.wait_for_text("Hit any key to return to system")) << program.describe();
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  program.hang_up();
  EXPECT_EQ(program.wait_for_exit(), 0) << program.describe();
  EXPECT_EQ(program.standard_error(), "");
}

// A non-blocking standard input: the program waits for it without spinning, takes every
// byte that arrives, and leaves the stream's flags as it found them.
class NonBlockingInput : public ::testing::TestWithParam<Stream> {};

TEST_P(NonBlockingInput, WaitsWithoutSpinningAndLosesNothing) {
  Launch launch = arrangement(GetParam(), Stream::file);
  launch.nonblocking_input = true;
  launch.keep_input_open = true;
  LaunchedProgram program(launch);
  const auto send = [&](std::string_view bytes) {
    GetParam() == Stream::terminal ? program.type(bytes) : program.feed(bytes);
  };
  if (GetParam() == Stream::terminal) {
    ASSERT_TRUE(program.wait_until_raw());
  }
  send("go\r");
  ASSERT_TRUE(program.wait_for_standard_output("Type `restart'")) << program.describe();
  ASSERT_TRUE(program.wait_until_idle()) << "the program never settled down to wait for input\n" << program.describe();
  const long ticks_before = program.cpu_ticks();
  std::this_thread::sleep_for(300ms);  // a spinning program would burn this time
  EXPECT_LE(program.cpu_ticks() - ticks_before, 5) << "the program spins while it waits for input";
  send("restart\rgo\rexit\r");
  if (GetParam() == Stream::pipe) program.close_input_pipe();
  ASSERT_EQ(program.wait_for_exit(), 0) << program.describe();
  EXPECT_EQ(program.standard_error(), "");
  const std::string transcript = program.standard_output();
  EXPECT_TRUE(transcript.ends_with("\r\n? exit\r\n")) << escaped(transcript);
  EXPECT_NE(program.input_status_flags() & O_NONBLOCK, 0) << "the stream's O_NONBLOCK was taken away";
}

INSTANTIATE_TEST_SUITE_P(PipeAndTerminal, NonBlockingInput, ::testing::Values(Stream::pipe, Stream::terminal),
                         [](const auto& info) { return std::string(name_of(info.param)); });

// The answer a terminal session gives for the keys: typed after the terminal is raw, then
// the break key ends the run.  `between` runs after `first` has been read by the program.
template <typename Between>
std::string answer_for(std::string_view first, Between between, std::string_view rest) {
  LaunchedProgram program(arrangement(Stream::terminal, Stream::file));
  type_when_raw(program, "");
  const long read_before = program.bytes_read();
  program.type(first);
  const auto sent = std::chrono::steady_clock::now();
  while (program.bytes_read() < read_before + static_cast<long>(first.size()) &&
         std::chrono::steady_clock::now() - sent < 1s) {
  }
  between(program);
  program.type(rest);
  // The first answer's line is ended by CR LF once Enter has been taken.
  const auto answer_of = [](const std::string& transcript) -> std::optional<std::string> {
    const std::size_t start = transcript.find("\r\n? ");
    const std::size_t end = start == std::string::npos ? start : transcript.find("\r\n", start + 4);
    if (end == std::string::npos) return std::nullopt;
    return transcript.substr(start + 4, end - start - 4);
  };
  if (!program.wait_for_standard_output_that([&](const std::string& out) { return answer_of(out).has_value(); }))
    return "(no answer)";
  program.type("\x03");
  EXPECT_EQ(program.wait_for_exit(), 0) << program.describe();
  return *answer_of(program.standard_output());
}

// Signals (a window change, a continue) while the program holds the first bytes of the
// Left arrow's sequence: the sequence still decodes as Left, so "gx", Left, "o" is "go".
// A trial in which this test itself was held up between the two halves of the sequence
// (for longer than a lone Esc may take) proves nothing and is made again.
TEST(SignalsInsideAnEscapeSequence, DoNotBreakTheSequence) {
  const std::string without_signals = answer_for("gx\x1b[D", [](LaunchedProgram&) {}, "o\r");
  if (without_signals != "go")
    GTEST_SKIP() << "the terminal keyboard does not decode the Left arrow (answered " << escaped(without_signals)
                 << ")";
  constexpr auto longest_gap = 20ms;
  for (int trial = 0; trial < 5; ++trial) {
    bool in_time = false;
    const std::string answer = answer_for(
        "gx\x1b[",
        [&](LaunchedProgram& program) {
          const auto start = std::chrono::steady_clock::now();
          ::kill(program.pid(), SIGWINCH);
          ::kill(program.pid(), SIGCONT);
          program.type("D");
          in_time = std::chrono::steady_clock::now() - start < longest_gap;
        },
        "o\r");
    if (!in_time) continue;
    EXPECT_EQ(answer, "go");
    return;
  }
  GTEST_SKIP() << "this test was held up in every trial; the machine is too busy to tell";
}

}  // namespace
}  // namespace zobrilla::e2e
