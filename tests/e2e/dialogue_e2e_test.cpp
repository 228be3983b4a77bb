/*
 * One terminal session goes through a whole dialogue, from the banner through one turn to the
 * exit, and the emulated screen is compared at each stop.
 */
#include <gtest/gtest.h>

#include "e2e/harness/launched_program.hpp"

namespace zobrilla::e2e {
namespace {

TEST(DialogueOnATerminal, ShowsTheBannerAndATurnAndEndsOnExit) {
  LaunchedProgram program;
  const EmulatedScreen& screen = program.screen();
  ASSERT_TRUE(program.wait_for_text("Type `go' to begin the generator.")) << program.describe();
  // The awaited text comes before the prompt, so the screen is compared only once the program is
  // idle.
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  EXPECT_EQ(screen.trimmed_line(1), "Welcome to the Zobrilla.");
  EXPECT_EQ(screen.trimmed_line(2), "");
  EXPECT_EQ(screen.trimmed_line(3), "Type `go' to begin the generator.");
  EXPECT_EQ(screen.line(4).substr(0, 2), "? ");

  program.type("go\r");
  ASSERT_TRUE(program.wait_for_text("Type `restart'")) << program.describe();
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  EXPECT_EQ(screen.text(),
            "Your traits are:\n\ndepressed\nartsy\nenthusiastic\n\nI hope you liked the program!\n"
            "Type `restart' to restart, `exit' to exit.\n?\n")
      << program.describe();

  program.type("exit\r");
  EXPECT_EQ(program.wait_for_exit(), 0) << program.describe();
  EXPECT_EQ(screen.trimmed_line(9), "? exit");
  EXPECT_EQ(program.standard_error(), "");
}

}  // namespace
}  // namespace zobrilla::e2e
