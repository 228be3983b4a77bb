#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "e2e/harness/launched_program.hpp"

namespace zobrilla::e2e {
namespace {

constexpr std::string_view go_prompt = "Type `go' to begin the generator.";
constexpr std::string_view restart_prompt = "Type `restart'";
constexpr std::string_view key_wait_prompt = "Hit any key to return to system";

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
void reach_go_prompt(LaunchedProgram& program) {
  ASSERT_TRUE(program.wait_for_text(go_prompt)) << program.describe();
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
}

TEST(TerminalGivenBack, AfterTheOrderlyEnd) {
  LaunchedProgram program;
  const EmulatedScreen& screen = program.screen();
  reach_go_prompt(program);
  EXPECT_NE(program.terminal_attributes(), program.attributes_at_start())
      << "the keyboard is raw while the program runs";
  program.type("go\r");
  ASSERT_TRUE(program.wait_for_text(restart_prompt)) << program.describe();
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  program.type("exit\r");
  EXPECT_EQ(program.wait_for_exit(), 0) << program.describe();
  EXPECT_EQ(program.terminal_attributes(), program.attributes_at_start());
  EXPECT_TRUE(screen.cursor_visible());
}

TEST(TerminalGivenBack, AfterABreakAndTheClosingKeyWait) {
  LaunchedProgram program;
  const EmulatedScreen& screen = program.screen();
  reach_go_prompt(program);
  program.type("go");
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  program.type("\x03");
  ASSERT_TRUE(program.wait_for_text(key_wait_prompt)) << program.describe();
  EXPECT_EQ(screen.trimmed_line(4), "? go*Break*") << program.describe();
  EXPECT_EQ(screen.trimmed_line(5), key_wait_prompt) << program.describe();
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  EXPECT_FALSE(program.wait_for_exit(std::chrono::milliseconds{50})) << "the program waits for a key";
  program.type("\x1b[A");  // any key ends the wait, all of its bytes, and is not shown
  EXPECT_EQ(program.wait_for_exit(), 0) << program.describe();
  EXPECT_EQ(screen.trimmed_line(5), key_wait_prompt) << program.describe();
  EXPECT_EQ(screen.trimmed_line(6), "") << program.describe();
  EXPECT_EQ(screen.cursor_line(), 6);
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_TRUE(screen.cursor_visible());
  EXPECT_EQ(program.terminal_attributes(), program.attributes_at_start());
}

TEST(TerminalGivenBack, AfterTheEndOfARedirectedInput) {
  LaunchedProgram program({.input = Stream::file, .input_bytes = "go\r\n"});
  const EmulatedScreen& screen = program.screen();
  ASSERT_TRUE(program.wait_for_text("Input past end of file in module ZOBRILLA at address 0001:"))
      << program.describe();
  EXPECT_EQ(program.wait_for_exit(), 0) << program.describe();
  EXPECT_EQ(screen.text().find(key_wait_prompt), std::string::npos) << "no key wait";
  EXPECT_EQ(program.terminal_attributes(), program.attributes_at_start());
}

class DeathBySignal : public ::testing::TestWithParam<int> {};

TEST_P(DeathBySignal, PutsTheTerminalBackAndDiesByThatSignal) {
  const rlimit no_core{0, 0};
  ::setrlimit(RLIMIT_CORE, &no_core);  // SIGQUIT would dump one
  LaunchedProgram program;
  const EmulatedScreen& screen = program.screen();
  reach_go_prompt(program);
  ASSERT_NE(program.terminal_attributes(), program.attributes_at_start());
  ::kill(program.pid(), GetParam());
  const auto status = program.wait_for_exit();
  ASSERT_TRUE(status.has_value()) << program.describe();
  ASSERT_TRUE(status->killed()) << status->described();
  EXPECT_EQ(status->signal(), GetParam());
  EXPECT_EQ(program.terminal_attributes(), program.attributes_at_start());
  EXPECT_TRUE(screen.cursor_visible()) << program.describe();
}

INSTANTIATE_TEST_SUITE_P(TerminationSignals, DeathBySignal, ::testing::Values(SIGTERM, SIGHUP, SIGQUIT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// A stop from outside gives the shell the whole screen in its own colours; when the program
// goes on, it paints the screen again: the text area scrolls again above the bottom line and
// the cursor is back where the program left it.  (The program's process group is orphaned, so the stop itself is
// skipped and the program goes on at once; the bytes of both halves still show.)
TEST(StopFromOutside, GivesTheDisplayBackAndTakesItUpAgainOnContinuing) {
  LaunchedProgram program;
  const EmulatedScreen& screen = program.screen();
  reach_go_prompt(program);
  const std::size_t written_before_the_stop = program.terminal_bytes().size();
  ::kill(program.pid(), SIGTSTP);
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  const std::string around_the_stop = program.terminal_bytes().substr(written_before_the_stop);
  const std::size_t given_back = around_the_stop.find("\x1b[r");
  ASSERT_NE(given_back, std::string::npos) << escaped(around_the_stop);
  EXPECT_NE(around_the_stop.find("\x1b[0m", given_back), std::string::npos) << escaped(around_the_stop);
  EXPECT_NE(around_the_stop.find("\x1b[1;24r", given_back), std::string::npos) << escaped(around_the_stop);
  program.type("hi\r");
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  EXPECT_EQ(screen.trimmed_line(4), "? hi") << program.describe();
  EXPECT_EQ(screen.trimmed_line(5), go_prompt) << program.describe();
  program.type("go\rexit\r");
  EXPECT_EQ(program.wait_for_exit(), 0) << program.describe();
  EXPECT_EQ(program.terminal_attributes(), program.attributes_at_start());
}

TEST(RefusedOutput, AFullDiskOnStandardOutputLetsTheRunGoOnToItsEnd) {
  LaunchedProgram program({.output = Stream::full_device});
  const EmulatedScreen& screen = program.screen();
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  program.type("go\r");
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  program.type("exit\r");
  EXPECT_EQ(program.wait_for_exit(), 0) << program.describe();
  EXPECT_EQ(screen.text().find("Device"), std::string::npos) << program.describe();
  EXPECT_EQ(program.terminal_attributes(), program.attributes_at_start());
}

// A pipe whose reader has gone is no refused output: it ends the run (see
// platform_faults_test.cpp).

// Standard input a pipe that stays open and empty; the terminal still raises SIGINT.  The
// break is taken at once, not after the next byte of the pipe, which may never come.
TEST(RedirectedInput, TheTerminalsInterruptBecomesABreakTakenByTheLineEditor) {
  LaunchedProgram program({.input = Stream::pipe, .keep_input_open = true});
  const EmulatedScreen& screen = program.screen();
  reach_go_prompt(program);
  program.type("\x03");
  ASSERT_TRUE(program.wait_for_text("*Break*")) << program.describe();
  EXPECT_EQ(program.wait_for_exit(), 0) << program.describe();
  EXPECT_EQ(screen.trimmed_line(4), "? *Break*") << program.describe();
  EXPECT_EQ(screen.text().find(key_wait_prompt), std::string::npos) << "no key wait";
}

TEST(RedirectedInput, TheNextReaderOfTheFileGoesOnJustAfterTheLastKeyTaken) {
  const std::string input = temporary_file("unread_in", "go\r\nexit\r\nleft over\n");
  const std::string output = temporary_file("unread_out", "");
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
