#include <gtest/gtest.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "e2e/pty_harness.hpp"

namespace zobrilla::e2e {
namespace {

constexpr std::string_view go_prompt = "Type `go' to begin the generator.";
constexpr std::string_view restart_prompt = "Type `restart'";
constexpr std::string_view key_wait_prompt = "Hit any key to return to system";

// The attributes a new pseudo-terminal has, in the form of terminal_attributes(): what
// every session's terminal had before the program started.
std::string attributes_of_a_new_terminal() {
  int master = -1;
  int slave = -1;
  if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return "openpty failed";
  termios attributes{};
  ::tcgetattr(slave, &attributes);
  ::close(master);
  ::close(slave);
  std::ostringstream text;
  text << std::hex << attributes.c_iflag << ':' << attributes.c_oflag << ':' << attributes.c_cflag << ':'
       << attributes.c_lflag;
  for (const cc_t each : attributes.c_cc) text << ':' << static_cast<unsigned>(each);
  return text.str();
}

std::string temporary_file(const std::string& name, const std::string& content) {
  const std::string path = ::testing::TempDir() + "zobrilla_" + name + "_" + std::to_string(::getpid());
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

std::string file_content(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// At the go prompt, with the program waiting for keys in raw mode.
void reach_go_prompt(TerminalSession& session) {
  ASSERT_TRUE(session.wait_for_text(go_prompt)) << session.describe();
  ASSERT_TRUE(session.wait_until_idle()) << session.describe();
}

TEST(TerminalGivenBack, AfterTheOrderlyEnd) {
  const std::string before = attributes_of_a_new_terminal();
  TerminalSession session;
  reach_go_prompt(session);
  EXPECT_NE(session.terminal_attributes(), before) << "the keyboard is raw while the program runs";
  session.send("go\r");
  ASSERT_TRUE(session.wait_for_text(restart_prompt)) << session.describe();
  ASSERT_TRUE(session.wait_until_idle()) << session.describe();
  session.send("exit\r");
  EXPECT_EQ(session.wait_for_exit(), 0) << session.describe();
  EXPECT_EQ(session.terminal_attributes(), before);
  EXPECT_TRUE(session.cursor_visible());
}

TEST(TerminalGivenBack, AfterABreakAndTheClosingKeyWait) {
  const std::string before = attributes_of_a_new_terminal();
  TerminalSession session;
  reach_go_prompt(session);
  session.send("go");
  ASSERT_TRUE(session.wait_until_idle()) << session.describe();
  session.send("\x03");
  ASSERT_TRUE(session.wait_for_text(key_wait_prompt)) << session.describe();
  EXPECT_EQ(session.trimmed_line(4), "? go*Break*") << session.describe();
  EXPECT_EQ(session.trimmed_line(5), key_wait_prompt) << session.describe();
  ASSERT_TRUE(session.wait_until_idle()) << session.describe();
  EXPECT_FALSE(session.wait_for_exit(std::chrono::milliseconds{50})) << "the program waits for a key";
  session.send("\x1b[A");  // any key ends the wait, all of its bytes, and is not shown
  EXPECT_EQ(session.wait_for_exit(), 0) << session.describe();
  EXPECT_EQ(session.trimmed_line(5), key_wait_prompt) << session.describe();
  EXPECT_EQ(session.trimmed_line(6), "") << session.describe();
  EXPECT_EQ(session.cursor_line(), 6);
  EXPECT_EQ(session.cursor_column(), 1);
  EXPECT_TRUE(session.cursor_visible());
  EXPECT_EQ(session.terminal_attributes(), before);
}

TEST(TerminalGivenBack, AfterTheEndOfARedirectedInput) {
  const std::string before = attributes_of_a_new_terminal();
  SessionOptions options;
  options.input_file = temporary_file("end_of_input", "go\r\n");
  TerminalSession session(options);
  ASSERT_TRUE(session.wait_for_text("Input past end of file in module ZOBRILLA at address 0001:")) << session.describe();
  EXPECT_EQ(session.wait_for_exit(), 0) << session.describe();
  EXPECT_EQ(session.screen_text().find(key_wait_prompt), std::string::npos) << "no key wait";
  EXPECT_EQ(session.terminal_attributes(), before);
  std::remove(options.input_file->c_str());
}

class DeathBySignal : public ::testing::TestWithParam<int> {};

TEST_P(DeathBySignal, PutsTheTerminalBackAndDiesByThatSignal) {
  const rlimit no_core{0, 0};
  ::setrlimit(RLIMIT_CORE, &no_core);  // SIGQUIT would dump one
  const std::string before = attributes_of_a_new_terminal();
  TerminalSession session;
  reach_go_prompt(session);
  ASSERT_NE(session.terminal_attributes(), before);
  ::kill(session.pid(), GetParam());
  ASSERT_TRUE(session.wait_for_exit().has_value()) << session.describe();
  ASSERT_TRUE(WIFSIGNALED(session.raw_wait_status())) << session.raw_wait_status();
  EXPECT_EQ(WTERMSIG(session.raw_wait_status()), GetParam());
  EXPECT_EQ(session.terminal_attributes(), before);
  EXPECT_TRUE(session.cursor_visible()) << session.describe();
}

INSTANTIATE_TEST_SUITE_P(TerminationSignals, DeathBySignal, ::testing::Values(SIGTERM, SIGHUP, SIGQUIT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// A stop from outside gives the shell the whole screen in its own colours; when the program
// goes on, the text area scrolls again above the bottom line and the cursor is back where
// the program left it.  (The session's process group is orphaned, so the stop itself is
// skipped and the program goes on at once; the bytes of both halves still show.)
TEST(StopFromOutside, GivesTheDisplayBackAndTakesItUpAgainOnContinuing) {
  const std::string before = attributes_of_a_new_terminal();
  TerminalSession session;
  reach_go_prompt(session);
  const std::size_t written_before_the_stop = session.output().size();
  ::kill(session.pid(), SIGTSTP);
  ASSERT_TRUE(session.wait_until_idle()) << session.describe();
  const std::string around_the_stop = session.output().substr(written_before_the_stop);
  const std::size_t given_back = around_the_stop.find("\x1b[r");
  ASSERT_NE(given_back, std::string::npos) << escaped(around_the_stop);
  EXPECT_NE(around_the_stop.find("\x1b[0m", given_back), std::string::npos) << escaped(around_the_stop);
  EXPECT_NE(around_the_stop.find("\x1b[1;24r\x1b" "8", given_back), std::string::npos) << escaped(around_the_stop);
  session.send("hi\r");
  ASSERT_TRUE(session.wait_until_idle()) << session.describe();
  EXPECT_EQ(session.trimmed_line(4), "? hi") << session.describe();
  EXPECT_EQ(session.trimmed_line(5), go_prompt) << session.describe();
  session.send("go\rexit\r");
  EXPECT_EQ(session.wait_for_exit(), 0) << session.describe();
  EXPECT_EQ(session.terminal_attributes(), before);
}

TEST(RefusedOutput, AFullDiskOnStandardOutputLetsTheRunGoOnToItsEnd) {
  const std::string before = attributes_of_a_new_terminal();
  SessionOptions options;
  options.output_file = "/dev/full";
  TerminalSession session(options);
  ASSERT_TRUE(session.wait_until_idle()) << session.describe();
  session.send("go\r");
  ASSERT_TRUE(session.wait_until_idle()) << session.describe();
  session.send("exit\r");
  EXPECT_EQ(session.wait_for_exit(), 0) << session.describe();
  EXPECT_EQ(session.screen_text().find("Device"), std::string::npos) << session.describe();
  EXPECT_EQ(session.terminal_attributes(), before);
}

// A pipe whose reader has gone is no refused output: it ends the run (see
// platform_faults_test.cpp).

// Standard input a pipe that stays open and empty; the terminal still raises SIGINT.  The
// break is taken at once, not after the next byte of the pipe, which may never come.
TEST(RedirectedInput, TheTerminalsInterruptBecomesABreakTakenByTheLineEditor) {
  int pipe_ends[2];
  ASSERT_EQ(::pipe2(pipe_ends, O_CLOEXEC), 0);
  SessionOptions options;
  options.input_file = "/proc/" + std::to_string(::getpid()) + "/fd/" + std::to_string(pipe_ends[0]);
  TerminalSession session(options);
  reach_go_prompt(session);
  session.send("\x03");
  ASSERT_TRUE(session.wait_for_text("*Break*")) << session.describe();
  EXPECT_EQ(session.wait_for_exit(), 0) << session.describe();
  EXPECT_TRUE(WIFEXITED(session.raw_wait_status()));
  EXPECT_EQ(session.trimmed_line(4), "? *Break*") << session.describe();
  EXPECT_EQ(session.screen_text().find(key_wait_prompt), std::string::npos) << "no key wait";
  ::close(pipe_ends[0]);
  ::close(pipe_ends[1]);
}

TEST(RedirectedInput, TheNextReaderOfTheFileGoesOnJustAfterTheLastKeyTaken) {
  const std::string input = temporary_file("give_back_in", "go\r\nexit\r\nleft over\n");
  const std::string output = temporary_file("give_back_out", "");
  const std::string command =
      std::string("(") + ZOBRILLA_BINARY + "; cat) < '" + input + "' > '" + output + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string written = file_content(output);
  const std::string end_of_transcript = "? exit\r\n";
  const auto at = written.rfind(end_of_transcript);
  ASSERT_NE(at, std::string::npos) << written;
  EXPECT_EQ(written.substr(at + end_of_transcript.size()), "\nleft over\n");
  std::remove(input.c_str());
  std::remove(output.c_str());
}

}  // namespace
}  // namespace zobrilla::e2e
