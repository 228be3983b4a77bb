#include <gtest/gtest.h>

#include "e2e/pty_harness.hpp"

namespace zobrilla::e2e {
namespace {

TEST(DialogueOnATerminal, ShowsTheBannerAndATurnAndEndsOnExit) {
  TerminalSession session;
  ASSERT_TRUE(session.wait_for_text("Type `go' to begin the generator.")) << session.describe();
  ASSERT_TRUE(session.wait_until_idle()) << session.describe();
  EXPECT_EQ(session.trimmed_line(1), "Welcome to the Zobrilla.");
  EXPECT_EQ(session.trimmed_line(2), "");
  EXPECT_EQ(session.trimmed_line(3), "Type `go' to begin the generator.");
  EXPECT_EQ(session.line(4).substr(0, 2), "? ");

  session.send("go\r");
  ASSERT_TRUE(session.wait_for_text("Type `restart'")) << session.describe();
  ASSERT_TRUE(session.wait_until_idle()) << session.describe();
  EXPECT_EQ(session.screen_text(),
            "Your traits are:\n\ndepressed\nartsy\nenthusiastic\n\nI hope you liked the program!\n"
            "Type `restart' to restart, `exit' to exit.\n?\n")
      << session.describe();

  session.send("exit\r");
  EXPECT_EQ(session.wait_for_exit(), 0) << session.describe();
  EXPECT_EQ(session.trimmed_line(9), "? exit");
}

}  // namespace
}  // namespace zobrilla::e2e
