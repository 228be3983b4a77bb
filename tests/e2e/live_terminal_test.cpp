// The harness's live terminal against today's program: a window that changes size, and a
// job stopped and continued by a shell with job control.
#include <gtest/gtest.h>

#include <string>

#include "e2e/harness/launched_program.hpp"

namespace zobrilla::e2e {
namespace {

constexpr std::string_view go_prompt = "Type `go' to begin the generator.";

void reach_go_prompt(LaunchedProgram& program) {
  ASSERT_TRUE(program.wait_for_text(go_prompt)) << program.describe();
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
}

// The emulator and the pseudo-terminal take each new size together, and the program's group
// is the terminal's foreground group, the one the kernel sends SIGWINCH to.
TEST(ResizedWindow, TheEmulatorAndTheTerminalAgreeOnTheSizeAndTheProgramGetsTheSignal) {
  LaunchedProgram program;
  reach_go_prompt(program);
  ASSERT_EQ(program.foreground_group(), program.process_group());
  constexpr TerminalSize smaller{.lines = 10, .columns = 40};
  constexpr TerminalSize larger{.lines = 60, .columns = 200};
  for (const TerminalSize size : {smaller, larger}) {
    program.resize(size);
    EXPECT_EQ(program.terminal_size(), size);
    EXPECT_EQ(program.screen().size(), size);
    EXPECT_EQ(program.screen().line(size.lines).size(), static_cast<std::size_t>(size.columns));
  }
  program.type("go\r");
  ASSERT_TRUE(program.wait_for_text("Type `restart'")) << program.describe();
  program.type("exit\r");
  EXPECT_EQ(program.wait_for_exit(), 0) << program.describe();
  EXPECT_EQ(program.standard_error(), "");
}

// Under a shell with job control a stop really stops the program: the shell has the terminal
// (in its own modes) and the screen while it is stopped, and when it goes on in the
// foreground its next lines scroll inside the text area, over the shell's last line.
TEST(StoppedJob, StopsGivesTheTerminalToTheShellAndScrollsInsideTheTextAreaWhenContinued) {
  LaunchedProgram program({.job_control = true});
  const EmulatedScreen& screen = program.screen();
  reach_go_prompt(program);
  ASSERT_EQ(program.foreground_group(), program.process_group());
  for (int answer = 1; answer <= 12; ++answer) program.type("no" + std::to_string(answer) + "\r");
  ASSERT_TRUE(program.wait_for_text("? no12")) << program.describe();
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  ASSERT_EQ(screen.cursor_line(), 24) << program.describe();

  ASSERT_TRUE(program.stop()) << program.describe();
  EXPECT_FALSE(program.wait_until_idle(200ms)) << "a stopped program is not idle";
  EXPECT_NE(program.foreground_group(), program.process_group());
  EXPECT_EQ(program.terminal_attributes(), program.attributes_at_start());
  ASSERT_TRUE(program.write_over_screen("\r\n[1]+  Stopped                 zobrilla\r\n$ fg\r\nzobrilla"))
      << program.describe();
  EXPECT_EQ(screen.trimmed_line(25), "zobrilla") << program.describe();

  ASSERT_TRUE(program.continue_in_foreground()) << program.describe();
  EXPECT_EQ(program.foreground_group(), program.process_group());
  program.type("no13\r");
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  EXPECT_EQ(screen.trimmed_line(23), go_prompt) << program.describe();
  EXPECT_EQ(screen.line(24).substr(0, 2), "? ") << program.describe();
  EXPECT_EQ(screen.trimmed_line(25), "zobrilla") << program.describe();
  EXPECT_EQ(screen.cursor_line(), 24);

  program.type("go\rexit\r");
  EXPECT_EQ(program.wait_for_exit(), 0) << program.describe();
  EXPECT_EQ(program.standard_error(), "");
  EXPECT_EQ(program.terminal_attributes(), program.attributes_at_start());
}

}  // namespace
}  // namespace zobrilla::e2e
