#include <gtest/gtest.h>

#include <string>

#include "e2e/pty_harness.hpp"

namespace zobrilla::e2e {
namespace {

constexpr int closing_prompt_line = 9;  // "? " below "Type `restart' to restart, `exit' to exit."

// Alt+Enter is ESC CR at once: one key combination without a meaning.  Taken as Esc and
// then Enter it would erase the answer and end the program.
TEST(AltKeysAtTheClosingPrompt, AltEnterKeepsTheAnswerAndDoesNothingUntilEnter) {
  TerminalSession session;
  ASSERT_TRUE(session.wait_for_text("Type `go' to begin the generator.")) << session.describe();
  ASSERT_TRUE(session.wait_until_idle()) << session.describe();
  session.send("go\r");
  ASSERT_TRUE(session.wait_for_text("Type `restart'")) << session.describe();
  ASSERT_TRUE(session.wait_until_idle()) << session.describe();

  session.send("restart");
  ASSERT_TRUE(session.wait_until_idle()) << session.describe();
  const std::size_t written_before = session.output().size();
  session.send("\x1b\r");
  ASSERT_TRUE(session.wait_until_idle()) << session.describe();
  EXPECT_EQ(session.trimmed_line(closing_prompt_line), "? restart") << session.describe();
  EXPECT_EQ(session.cursor_column(), 10);
  EXPECT_EQ(session.output().find('\a', written_before), std::string::npos) << "no bell";

  session.send("\r");
  ASSERT_TRUE(session.wait_for_text("Welcome to the Zobrilla.")) << session.describe();
  ASSERT_TRUE(session.wait_until_idle()) << session.describe();
  EXPECT_EQ(session.trimmed_line(closing_prompt_line + 1), "Welcome to the Zobrilla.") << session.describe();
}

}  // namespace
}  // namespace zobrilla::e2e
