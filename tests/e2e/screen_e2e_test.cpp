/*
 * Launches the program with different widths and redirections, types answers and compares the
 * emulated screen, the cursor and the raw terminal bytes with what is expected. Most checks of a
 * live screen first wait for a text and then for idleness, because the text may appear before the
 * program has finished drawing. Failure messages carry the program's description or its escaped
 * bytes, so that a mismatch can be understood without a rerun.
 */
#include <gtest/gtest.h>

#include <string>

#include "e2e/harness/launched_program.hpp"

namespace zobrilla::e2e {
namespace {

// Palette indexes as cells report them; on the wire they are the 37 and 40 of the colour sequence
// looked for at the program's end.
constexpr int light_grey = 7;
constexpr int black = 0;
const std::string go_prompt = "Type `go' to begin the generator.";

// Every cell of the screen, blank or not, in light grey on black; the first one that is not.
std::string first_cell_in_other_colours(const EmulatedScreen& screen) {
  for (int line = 1; line <= screen.size().lines; ++line) {
    for (int column = 1; column <= screen.size().columns; ++column) {
      const Cell cell = screen.cell(line, column);
      if (cell.foreground != light_grey || cell.background != black) {
        return std::to_string(line) + "," + std::to_string(column) + " '" + cell.text + "' " +
               std::to_string(cell.foreground) + "/" + std::to_string(cell.background);
      }
    }
  }
  return "";
}

class FirstScreen : public ::testing::TestWithParam<int> {};

TEST_P(FirstScreen, ShowsTheBannerOnABlankScreenInLightGreyOnBlack) {
  const int columns = GetParam();
  LaunchedProgram program({.size = {.columns = columns}});
  const EmulatedScreen& screen = program.screen();
  ASSERT_TRUE(program.wait_for_text(go_prompt)) << program.describe();
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  // The text comes without trailing blanks, so the prompt is a bare "?" here; the next check looks
  // at the untrimmed line for the blank after it, which puts the cursor in column 3.
  EXPECT_EQ(screen.text(), "Welcome to the Zobrilla.\n\n" + go_prompt + "\n?\n") << program.describe();
  EXPECT_EQ(screen.line(4).substr(0, 2), "? ");
  EXPECT_EQ(first_cell_in_other_colours(screen), "") << program.describe();
  EXPECT_EQ(screen.cursor_line(), 4);
  EXPECT_EQ(screen.cursor_column(), 3);
}

INSTANTIATE_TEST_SUITE_P(ScreenOnATerminal, FirstScreen, ::testing::Values(80, 40),
                         [](const auto& info) { return std::to_string(info.param) + "Columns"; });

TEST(ScreenOnATerminal, ManyRefusedAnswersScrollTheTextAreaAndNeverTheBottomLine) {
  LaunchedProgram program;
  const EmulatedScreen& screen = program.screen();
  ASSERT_TRUE(program.wait_for_text(go_prompt)) << program.describe();
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  for (int answer = 1; answer <= 15; ++answer) program.type("no" + std::to_string(answer) + "\r");
  ASSERT_TRUE(program.wait_for_text("? no15")) << program.describe();
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  // 3 + 2 * 15 + 1 lines were written into a text area of 24: it scrolled 11 times.
  EXPECT_EQ(screen.trimmed_line(1), go_prompt) << program.describe();
  EXPECT_EQ(screen.trimmed_line(2), "? no5");
  EXPECT_EQ(screen.trimmed_line(22), "? no15");
  EXPECT_EQ(screen.trimmed_line(23), go_prompt);
  EXPECT_EQ(screen.line(24).substr(0, 2), "? ");
  EXPECT_EQ(screen.line(25), std::string(80, ' ')) << program.describe();
  EXPECT_EQ(first_cell_in_other_colours(screen), "") << program.describe();
  EXPECT_EQ(screen.cursor_line(), 24);
  EXPECT_EQ(screen.cursor_column(), 3);
}

TEST(ScreenOnATerminal, RestartPromptWrapsOnFortyColumns) {
  LaunchedProgram program({.size = {.columns = 40}});
  const EmulatedScreen& screen = program.screen();
  ASSERT_TRUE(program.wait_for_text(go_prompt)) << program.describe();
  program.type("go\r");
  ASSERT_TRUE(program.wait_for_text("I hope you liked the program!")) << program.describe();
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  EXPECT_EQ(screen.trimmed_line(8), "Type `restart' to restart, `exit' to exi") << program.describe();
  EXPECT_EQ(screen.trimmed_line(9), "t.");
  EXPECT_EQ(screen.line(10).substr(0, 2), "? ");
  EXPECT_EQ(first_cell_in_other_colours(screen), "") << program.describe();
}

TEST(ScreenOnATerminal, TheEndGivesTheTerminalBackWithTheCursorWhereOutputLeftIt) {
  LaunchedProgram program;
  const EmulatedScreen& screen = program.screen();
  ASSERT_TRUE(program.wait_for_text(go_prompt)) << program.describe();
  program.type("go\r");
  ASSERT_TRUE(program.wait_for_text("Type `restart'")) << program.describe();
  program.type("exit\r");
  ASSERT_EQ(program.wait_for_exit(), 0) << program.describe();
  EXPECT_EQ(screen.trimmed_line(9), "? exit") << program.describe();
  EXPECT_TRUE(screen.cursor_visible());
  EXPECT_EQ(screen.cursor_line(), 10) << program.describe();
  EXPECT_EQ(screen.cursor_column(), 1);
  // What the program wrote stays, in its colours; the region and the colours are reset.
  EXPECT_EQ(screen.cell(9, 1).background, black);
  const std::string& bytes = program.terminal_bytes();
  EXPECT_GT(bytes.rfind("\x1b[r"), bytes.rfind("\x1b[1;24r")) << escaped(bytes);
  EXPECT_GT(bytes.rfind("\x1b[0m"), bytes.rfind("\x1b[0;37;40m")) << escaped(bytes);
  // Sequence 1049 switches to the alternate screen, and leaving that would take the program's
  // output out of sight.
  EXPECT_EQ(bytes.find("\x1b[?1049"), std::string::npos) << "the main screen is used";
}

// Codes below 32 and from 127 on, typed into a redirected input, are shown as PC glyphs:
// none reaches the terminal as a control code.  (Which of them the line editor takes as
// characters is its own affair; 155, 127, 1 and 4 it takes, while 27 erases the line.)
TEST(ScreenOnATerminal, CodesOfAnAnswerAreShownAsGlyphsAndNeverAsControlCodes) {
  // The literal is split after \x9b because a hex escape takes in every hex digit that follows,
  // and the 2 would become part of it.
  LaunchedProgram program({.input = Stream::file, .input_bytes = "\x1b[2J\x9b" "2J\x7f\x01\x04\r" "go\r" "exit\r"});
  ASSERT_EQ(program.wait_for_exit(), 0) << program.describe();
  const std::string& bytes = program.terminal_bytes();
  for (const char code : {'\x07', '\x7f', '\x9b'}) {
    EXPECT_EQ(bytes.find(code), std::string::npos) << static_cast<int>(code) << " in " << escaped(bytes);
  }
  // The glyphs in UTF-8: 0x9b gives U+00A2, 0x7f U+2302, 1 U+263A and 4 U+2666, with the plain
  // "2J" left between the first two.
  EXPECT_NE(bytes.find("\xc2\xa2" "2J\xe2\x8c\x82\xe2\x98\xba\xe2\x99\xa6"), std::string::npos) << escaped(bytes);
  EXPECT_EQ(bytes.find("\x1b[2J\x07"), std::string::npos) << escaped(bytes);
}

TEST(ScreenOnATerminal, RedirectedOutputGetsTheTextsAndTheTerminalTheEchoAndTheClears) {
  LaunchedProgram program({.output = Stream::file});
  const EmulatedScreen& screen = program.screen();
  // No text to wait for here: the banner and the prompt go to the file, so idleness is the only
  // sign that the program is ready for keys.
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  program.type("go\r");
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  program.type("exit\r");
  ASSERT_EQ(program.wait_for_exit(), 0) << program.describe();
  const std::string written = program.standard_output();
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // starts-with check.
  EXPECT_EQ(written.rfind("Welcome to the Zobrilla.\r\n\r\n" + go_prompt + "\r\n? go\r\nYour traits are:\r\n", 0), 0u)
      << escaped(written);
  EXPECT_EQ(written.find('\x1b'), std::string::npos) << escaped(written);
  // The terminal shows the echo of both answers, the last after the clear of the turn.
  EXPECT_EQ(screen.trimmed_line(1), "exit") << program.describe();
  EXPECT_NE(program.terminal_bytes().find("\x1b[2J"), std::string::npos);
  EXPECT_TRUE(screen.cursor_visible());
}

TEST(ScreenOnATerminal, BothStreamsRedirectedTouchNoTerminal) {
  LaunchedProgram program({.input = Stream::file, .output = Stream::file, .input_bytes = "go\rexit\r"});
  ASSERT_EQ(program.wait_for_exit(), 0) << program.describe();
  const std::string written = program.standard_output();
  EXPECT_EQ(program.terminal_bytes(), "") << escaped(program.terminal_bytes());
  // Shows that the run did its work, so the empty terminal output above is not that of a program
  // that did nothing.
  EXPECT_NE(written.find("Your traits are:\r\n"), std::string::npos) << escaped(written);
}

TEST(ScreenOnATerminal, CtrlTShowsTheFunctionKeyLineOnTheBottomLine) {
  LaunchedProgram program;
  const EmulatedScreen& screen = program.screen();
  ASSERT_TRUE(program.wait_for_text(go_prompt)) << program.describe();
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  // Ctrl-T is T, 0x54, with only its low five bits kept: 0x14.
  program.type("\x14");
  ASSERT_TRUE(program.wait_for_text("9       10")) << program.describe();
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  // Each label starts eight columns after the one before, so 10 stands in column 73; the text is
  // 74 long and six blanks fill the line to 80.
  const std::string key_line = "1       2       3       4       5       6       7       8       9       10";
  EXPECT_EQ(screen.line(25), key_line + std::string(80 - key_line.size(), ' ')) << program.describe();
  EXPECT_EQ(first_cell_in_other_colours(screen), "") << program.describe();
  EXPECT_EQ(screen.cursor_line(), 4);
  EXPECT_EQ(screen.cursor_column(), 3);
  EXPECT_TRUE(screen.cursor_visible());

  // The key line stays through clears and scrolls.
  program.type("go\r");
  ASSERT_TRUE(program.wait_for_text("Type `restart'")) << program.describe();
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  EXPECT_EQ(screen.trimmed_line(25), key_line) << program.describe();
  for (int answer = 0; answer < 12; ++answer) program.type("restart\rno\r");
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  EXPECT_EQ(screen.trimmed_line(25), key_line) << program.describe();

  // The same key takes the line away again and leaves the cursor at the prompt.
  program.type("\x14");
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  EXPECT_EQ(screen.line(25), std::string(80, ' ')) << program.describe();
  EXPECT_EQ(screen.cursor_line(), 24);
  EXPECT_EQ(screen.cursor_column(), 3);
}

}  // namespace
}  // namespace zobrilla::e2e
