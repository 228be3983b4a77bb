#include <gtest/gtest.h>

#include <string>

#include "e2e/harness/launched_program.hpp"

namespace zobrilla::e2e {
namespace {

constexpr int closing_prompt_line = 9;  // "? " below "Type `restart' to restart, `exit' to exit."

// Alt+Enter is ESC CR at once: one key combination without a meaning.  Taken as Esc and
// then Enter it would erase the answer and end the program.
TEST(AltKeysAtTheClosingPrompt, AltEnterKeepsTheAnswerAndDoesNothingUntilEnter) {
  LaunchedProgram session;
  ASSERT_TRUE(session.wait_for_text("Type `go' to begin the generator.")) << session.describe();
  ASSERT_TRUE(session.wait_until_idle()) << session.describe();
  session.type("go\r");
  ASSERT_TRUE(session.wait_for_text("Type `restart'")) << session.describe();
  ASSERT_TRUE(session.wait_until_idle()) << session.describe();

  session.type("restart");
  ASSERT_TRUE(session.wait_until_idle()) << session.describe();
  const std::size_t written_before = session.terminal_bytes().size();
  session.type("\x1b\r");
  ASSERT_TRUE(session.wait_until_idle()) << session.describe();
  EXPECT_EQ(session.screen().trimmed_line(closing_prompt_line), "? restart") << session.describe();
  EXPECT_EQ(session.screen().cursor_column(), 10);
  EXPECT_EQ(session.terminal_bytes().find('\a', written_before), std::string::npos) << "no bell";

  session.type("\r");
  ASSERT_TRUE(session.wait_for_text("Welcome to the Zobrilla.")) << session.describe();
  ASSERT_TRUE(session.wait_until_idle()) << session.describe();
  EXPECT_EQ(session.screen().trimmed_line(closing_prompt_line + 1), "Welcome to the Zobrilla.") << session.describe();
}

}  // namespace
}  // namespace zobrilla::e2e
