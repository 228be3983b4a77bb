#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "e2e/harness/launched_program.hpp"

namespace zobrilla::e2e {
namespace {

constexpr int prompt_line = 4;  // "? " of the go prompt

// The program at its first prompt, ready for keys.
class EditorSession : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program.wait_for_text("Type `go' to begin the generator.")) << program.describe();
    ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  }
  void type(std::string_view keys) {
    program.type(keys);
    ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  }
  std::string typed_line() const { return screen.trimmed_line(prompt_line); }

  LaunchedProgram program;
  const EmulatedScreen& screen = program.screen();
};

TEST_F(EditorSession, ArrowEditingOfALineThatWrapsPastColumn80) {
  const std::string text = std::string(78, 'a') + std::string(22, 'b');
  type(text);
  EXPECT_EQ(screen.cursor_line(), prompt_line + 1);
  EXPECT_EQ(screen.cursor_column(), 23);
  type("\x1b[H\x1b[C\x1b[C");  // Home, two Right arrows
  EXPECT_EQ(screen.cursor_line(), prompt_line);
  EXPECT_EQ(screen.cursor_column(), 5);
  type("\x1b[2~XY");  // Ins, then two characters pushed in
  EXPECT_EQ(typed_line(), "? aaXY" + std::string(74, 'a'));
  EXPECT_EQ(screen.trimmed_line(prompt_line + 1), "aa" + std::string(22, 'b'));
  type("\x1b[F\x1b[D\x1b[D\x7f");  // End, two Left arrows, Backspace
  EXPECT_EQ(screen.trimmed_line(prompt_line + 1), "aa" + std::string(19, 'b') + "bb");
  EXPECT_EQ(screen.cursor_column(), 22);
  EXPECT_TRUE(screen.cursor_visible());
  type("\x1bOD\x1b[1;5D");  // SS3 Left, Ctrl+Left back to the start of the word
  EXPECT_EQ(screen.cursor_line(), prompt_line);
  EXPECT_EQ(screen.cursor_column(), 3);
  type("\r");
  EXPECT_TRUE(program.wait_for_text("Type `go' to begin the generator.")) << program.describe();
  EXPECT_EQ(screen.trimmed_line(prompt_line + 2), "Type `go' to begin the generator.");
}

TEST_F(EditorSession, ALoneEscErasesTheLineAndSwallowsNothing) {
  type("abc");
  type("\x1b");  // nothing follows: after the short wait it is the Esc key
  EXPECT_EQ(typed_line(), "?");
  EXPECT_EQ(screen.cursor_column(), 3);
  type("de");
  EXPECT_EQ(typed_line(), "? de");
}

TEST_F(EditorSession, AKeyLongAfterALoneEscIsAKeyOfItsOwn) {
  type("abc");
  program.type("\x1b");
  std::this_thread::sleep_for(250ms);  // the delay under test, not a synchronisation
  type("d");
  EXPECT_EQ(typed_line(), "? d");
}

TEST_F(EditorSession, CharactersTypedAsUtf8AreShownIfTheDisplayHasThem) {
  type("\xc3\xa9\xe2\x96\x91");  // é and a light shade
  EXPECT_EQ(typed_line(), "? \xc3\xa9\xe2\x96\x91");
  EXPECT_EQ(screen.cursor_column(), 5);
  EXPECT_EQ(program.terminal_bytes().find('\a'), std::string::npos);
  type("\xe2\x82\xac");  // the euro sign: refused with the bell
  EXPECT_EQ(typed_line(), "? \xc3\xa9\xe2\x96\x91");
  EXPECT_NE(program.terminal_bytes().find('\a'), std::string::npos);
}

TEST_F(EditorSession, EscWithAKeyAtOnceIsAltWithThatKey) {
  type("abc");
  type("\x1bx");  // Alt+x: the bell, the text unchanged
  EXPECT_EQ(typed_line(), "? abc");
  EXPECT_NE(program.terminal_bytes().find('\a'), std::string::npos);
  type("\x1b[1;5Cd");  // a sequence is never typed into the text
  EXPECT_EQ(typed_line(), "? abcd");
}

TEST_F(EditorSession, CtrlTShowsTheFunctionKeyLineAndPutsTheCursorBack) {
  type("go");
  type("\x14");
  EXPECT_EQ(screen.trimmed_line(25), "1       2       3       4       5       6       7       8       9       10");
  EXPECT_EQ(screen.cursor_line(), prompt_line);
  EXPECT_EQ(screen.cursor_column(), 5);
  EXPECT_TRUE(screen.cursor_visible());
  type("\x14");
  EXPECT_EQ(screen.trimmed_line(25), "");
  EXPECT_EQ(typed_line(), "? go");
}

TEST_F(EditorSession, The256thCharacterIsRefusedWithTheBell) {
  type(std::string(255, 'k'));
  const std::size_t bells_before = program.terminal_bytes().find('\a');
  type("z");
  EXPECT_EQ(bells_before, std::string::npos);
  EXPECT_NE(program.terminal_bytes().find('\a'), std::string::npos);
  EXPECT_EQ(screen.trimmed_line(prompt_line + 3), std::string(17, 'k'));
  EXPECT_EQ(screen.cursor_line(), prompt_line + 3);
  EXPECT_EQ(screen.cursor_column(), 18);
}

TEST_F(EditorSession, InsertModeShowsABlockCursorAndOverwriteAnUnderline) {
  type("ab");
  const int overwrite_shape = screen.cursor_shape();
  type("\x1b[2~");
  EXPECT_NE(screen.cursor_shape(), overwrite_shape);
  type("\x1b[D");  // the Left arrow switches insert mode off
  EXPECT_EQ(screen.cursor_shape(), overwrite_shape);
}

TEST_F(EditorSession, TheBreakEndsTheProgramRightAfterTheText) {
  type("go");
  program.type("\x03");
  ASSERT_TRUE(program.wait_for_text("Hit any key to return to system")) << program.describe();
  EXPECT_EQ(typed_line(), "? go*Break*");
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();  // keys typed before the wait are dropped
  program.type("x");
  EXPECT_EQ(program.wait_for_exit(), 0) << program.describe();
}

TEST_F(EditorSession, APasteGoesInWholeAndEnterFromTheMiddleTakesAllOfIt) {
  type("go" + std::string(60, ' ') + "\x1b[H");
  type("\r");
  EXPECT_TRUE(program.wait_for_text("Your traits are:")) << program.describe();
}

// A display of five lines: the go prompt stands on the text area's last line.
TEST(EditorOnASmallDisplay, ATextFillingTheLastLineScrollsToShowTheCursorBelowIt) {
  LaunchedProgram program({.size = {.lines = 5}});
  const EmulatedScreen& screen = program.screen();
  ASSERT_TRUE(program.wait_for_text("Type `go' to begin the generator.")) << program.describe();
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  ASSERT_EQ(screen.trimmed_line(4), "?");
  program.type(std::string(78, 'a'));
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  EXPECT_EQ(screen.trimmed_line(3), "? " + std::string(78, 'a')) << program.describe();
  EXPECT_EQ(screen.cursor_line(), 4);
  EXPECT_EQ(screen.cursor_column(), 1);
  program.type("\x7f");  // back onto the line above
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  EXPECT_EQ(screen.trimmed_line(3), "? " + std::string(77, 'a'));
  EXPECT_EQ(screen.cursor_line(), 3);
  EXPECT_EQ(screen.cursor_column(), 80);
  program.type("b\r");
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  // Any answer but go asks again, on the lines below the answer.
  EXPECT_EQ(screen.trimmed_line(3), "Type `go' to begin the generator.") << program.describe();
  EXPECT_EQ(screen.trimmed_line(2), "? " + std::string(77, 'a') + "b");
  EXPECT_EQ(screen.trimmed_line(4), "?");
}

}  // namespace
}  // namespace zobrilla::e2e
