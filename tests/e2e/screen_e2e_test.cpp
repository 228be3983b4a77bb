#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/pty_harness.hpp"

namespace zobrilla::e2e {
namespace {

constexpr int light_grey = 7;
constexpr int black = 0;
const std::string go_prompt = "Type `go' to begin the generator.";

SessionOptions of_size(int columns, int lines = 25) {
  SessionOptions options;
  options.columns = columns;
  options.lines = lines;
  return options;
}

// Every cell of the screen, blank or not, in light grey on black; the first one that is not.
std::string first_cell_in_other_colours(const TerminalSession& session, int columns, int lines) {
  for (int line = 1; line <= lines; ++line) {
    for (int column = 1; column <= columns; ++column) {
      const Cell cell = session.cell(line, column);
      if (cell.foreground != light_grey || cell.background != black) {
        return std::to_string(line) + "," + std::to_string(column) + " '" + cell.text + "' " +
               std::to_string(cell.foreground) + "/" + std::to_string(cell.background);
      }
    }
  }
  return "";
}

std::string temporary_file(const std::string& contents) {
  char name[] = "/tmp/zobrilla_screen_XXXXXX";
  const int fd = ::mkstemp(name);
  if (fd >= 0) {
    if (::write(fd, contents.data(), contents.size()) < 0) {
    }
    ::close(fd);
  }
  return name;
}

std::string file_contents(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class FirstScreen : public ::testing::TestWithParam<int> {};

TEST_P(FirstScreen, ShowsTheBannerOnABlankScreenInLightGreyOnBlack) {
  const int columns = GetParam();
  TerminalSession session(of_size(columns));
  ASSERT_TRUE(session.wait_for_text(go_prompt)) << session.describe();
  ASSERT_TRUE(session.wait_until_idle()) << session.describe();
  EXPECT_EQ(session.screen_text(), "Welcome to the Zobrilla.\n\n" + go_prompt + "\n?\n") << session.describe();
  EXPECT_EQ(session.line(4).substr(0, 2), "? ");
  EXPECT_EQ(first_cell_in_other_colours(session, columns, 25), "") << session.describe();
  EXPECT_EQ(session.cursor_line(), 4);
  EXPECT_EQ(session.cursor_column(), 3);
}

INSTANTIATE_TEST_SUITE_P(ScreenOnATerminal, FirstScreen, ::testing::Values(80, 40));

TEST(ScreenOnATerminal, ManyRefusedAnswersScrollTheTextAreaAndNeverTheBottomLine) {
  TerminalSession session;
  ASSERT_TRUE(session.wait_for_text(go_prompt)) << session.describe();
  ASSERT_TRUE(session.wait_until_idle()) << session.describe();
  for (int answer = 1; answer <= 15; ++answer) session.send("no" + std::to_string(answer) + "\r");
  ASSERT_TRUE(session.wait_for_text("? no15")) << session.describe();
  ASSERT_TRUE(session.wait_until_idle()) << session.describe();
  // 3 + 2 * 15 + 1 lines were written into a text area of 24: it scrolled 11 times.
  EXPECT_EQ(session.trimmed_line(1), go_prompt) << session.describe();
  EXPECT_EQ(session.trimmed_line(2), "? no5");
  EXPECT_EQ(session.trimmed_line(22), "? no15");
  EXPECT_EQ(session.trimmed_line(23), go_prompt);
  EXPECT_EQ(session.line(24).substr(0, 2), "? ");
  EXPECT_EQ(session.line(25), std::string(80, ' ')) << session.describe();
  EXPECT_EQ(first_cell_in_other_colours(session, 80, 25), "") << session.describe();
  EXPECT_EQ(session.cursor_line(), 24);
  EXPECT_EQ(session.cursor_column(), 3);
}

TEST(ScreenOnATerminal, RestartPromptWrapsOnFortyColumns) {
  TerminalSession session(of_size(40));
  ASSERT_TRUE(session.wait_for_text(go_prompt)) << session.describe();
  session.send("go\r");
  ASSERT_TRUE(session.wait_for_text("I hope you liked the program!")) << session.describe();
  ASSERT_TRUE(session.wait_until_idle()) << session.describe();
  EXPECT_EQ(session.trimmed_line(8), "Type `restart' to restart, `exit' to exi") << session.describe();
  EXPECT_EQ(session.trimmed_line(9), "t.");
  EXPECT_EQ(session.line(10).substr(0, 2), "? ");
  EXPECT_EQ(first_cell_in_other_colours(session, 40, 25), "") << session.describe();
}

TEST(ScreenOnATerminal, TheEndGivesTheTerminalBackWithTheCursorWhereOutputLeftIt) {
  TerminalSession session;
  ASSERT_TRUE(session.wait_for_text(go_prompt)) << session.describe();
  session.send("go\r");
  ASSERT_TRUE(session.wait_for_text("Type `restart'")) << session.describe();
  session.send("exit\r");
  ASSERT_EQ(session.wait_for_exit(), 0) << session.describe();
  EXPECT_EQ(session.trimmed_line(9), "? exit") << session.describe();
  EXPECT_TRUE(session.cursor_visible());
  EXPECT_EQ(session.cursor_line(), 10) << session.describe();
  EXPECT_EQ(session.cursor_column(), 1);
  // What the program wrote stays, in its colours; the region and the colours are reset.
  EXPECT_EQ(session.cell(9, 1).background, black);
  const std::string& bytes = session.output();
  EXPECT_GT(bytes.rfind("\x1b[r"), bytes.rfind("\x1b[1;24r")) << escaped(bytes);
  EXPECT_GT(bytes.rfind("\x1b[0m"), bytes.rfind("\x1b[0;37;40m")) << escaped(bytes);
  EXPECT_EQ(bytes.find("\x1b[?1049"), std::string::npos) << "the main screen is used";
}

// Codes below 32 and from 127 on, typed into a redirected input, are shown as PC glyphs:
// none reaches the terminal as a control code.  (Which of them the line editor takes as
// characters is its own affair; 155, 127, 1 and 4 it takes, while 27 erases the line.)
TEST(ScreenOnATerminal, CodesOfAnAnswerAreShownAsGlyphsAndNeverAsControlCodes) {
  SessionOptions options;
  options.input_file = temporary_file("\x1b[2J\x9b" "2J\x7f\x01\x04\r" "go\r" "exit\r");
  TerminalSession session(options);
  ASSERT_EQ(session.wait_for_exit(), 0) << session.describe();
  std::remove(options.input_file->c_str());
  const std::string& bytes = session.output();
  for (const char code : {'\x07', '\x7f', '\x9b'}) {
    EXPECT_EQ(bytes.find(code), std::string::npos) << static_cast<int>(code) << " in " << escaped(bytes);
  }
  EXPECT_NE(bytes.find("\xc2\xa2" "2J\xe2\x8c\x82\xe2\x98\xba\xe2\x99\xa6"), std::string::npos) << escaped(bytes);
  EXPECT_EQ(bytes.find("\x1b[2J\x07"), std::string::npos) << escaped(bytes);
}

TEST(ScreenOnATerminal, RedirectedOutputGetsTheTextsAndTheTerminalTheEchoAndTheClears) {
  SessionOptions options;
  options.output_file = temporary_file("");
  TerminalSession session(options);
  ASSERT_TRUE(session.wait_until_idle()) << session.describe();
  session.send("go\r");
  ASSERT_TRUE(session.wait_until_idle()) << session.describe();
  session.send("exit\r");
  ASSERT_EQ(session.wait_for_exit(), 0) << session.describe();
  const std::string written = file_contents(*options.output_file);
  std::remove(options.output_file->c_str());
  EXPECT_EQ(written.rfind("Welcome to the Zobrilla.\r\n\r\n" + go_prompt + "\r\n? go\r\nYour traits are:\r\n", 0), 0u)
      << escaped(written);
  EXPECT_EQ(written.find('\x1b'), std::string::npos) << escaped(written);
  // The terminal shows the echo of both answers, the last after the clear of the turn.
  EXPECT_EQ(session.trimmed_line(1), "exit") << session.describe();
  EXPECT_NE(session.output().find("\x1b[2J"), std::string::npos);
  EXPECT_TRUE(session.cursor_visible());
}

TEST(ScreenOnATerminal, BothStreamsRedirectedTouchNoTerminal) {
  SessionOptions options;
  options.input_file = temporary_file("go\rexit\r");
  options.output_file = temporary_file("");
  TerminalSession session(options);
  ASSERT_EQ(session.wait_for_exit(), 0) << session.describe();
  const std::string written = file_contents(*options.output_file);
  std::remove(options.input_file->c_str());
  std::remove(options.output_file->c_str());
  EXPECT_EQ(session.output(), "") << escaped(session.output());
  EXPECT_NE(written.find("Your traits are:\r\n"), std::string::npos) << escaped(written);
}

TEST(ScreenOnATerminal, CtrlTShowsTheFunctionKeyLineOnTheBottomLine) {
  TerminalSession session;
  ASSERT_TRUE(session.wait_for_text(go_prompt)) << session.describe();
  ASSERT_TRUE(session.wait_until_idle()) << session.describe();
  session.send("\x14");
  ASSERT_TRUE(session.wait_for_text("9       10")) << session.describe();
  ASSERT_TRUE(session.wait_until_idle()) << session.describe();
  const std::string key_line = "1       2       3       4       5       6       7       8       9       10";
  EXPECT_EQ(session.line(25), key_line + std::string(80 - key_line.size(), ' ')) << session.describe();
  EXPECT_EQ(first_cell_in_other_colours(session, 80, 25), "") << session.describe();
  EXPECT_EQ(session.cursor_line(), 4);
  EXPECT_EQ(session.cursor_column(), 3);
  EXPECT_TRUE(session.cursor_visible());

  // The key line stays through clears and scrolls.
  session.send("go\r");
  ASSERT_TRUE(session.wait_for_text("Type `restart'")) << session.describe();
  ASSERT_TRUE(session.wait_until_idle()) << session.describe();
  EXPECT_EQ(session.trimmed_line(25), key_line) << session.describe();
  for (int answer = 0; answer < 12; ++answer) session.send("restart\rno\r");
  ASSERT_TRUE(session.wait_until_idle()) << session.describe();
  EXPECT_EQ(session.trimmed_line(25), key_line) << session.describe();

  session.send("\x14");
  ASSERT_TRUE(session.wait_until_idle()) << session.describe();
  EXPECT_EQ(session.line(25), std::string(80, ' ')) << session.describe();
  EXPECT_EQ(session.cursor_line(), 24);
  EXPECT_EQ(session.cursor_column(), 3);
}

}  // namespace
}  // namespace zobrilla::e2e
