#include "console/screen_output.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/recording_display.hpp"
#include "support/fake_display.hpp"
#include "support/fake_streams.hpp"

namespace zobrilla {
namespace {

using testing::ByteBufferSink;
using testing::FakeDisplay;

// The screen output over an in-memory display and standard output.
struct Screen {
  // The state gets the same width and height as the display, because the output works on both and
  // they must agree about where a line ends.
  explicit Screen(DisplaySize size = {}, bool redirected = false)
      : display(size), state{.width = size.width, .height = size.height} {
    screen.redirect_output(redirected);
  }

  // The channel is flushed first, so that the bytes it still holds are in the sink when the caller
  // compares them.
  const std::string& output() {
    channel.flush();
    return sink.bytes();
  }
  // Every line of the text area holds "line N", the last one with the cursor on it.
  void fill_text_area() {
    screen.clear_screen();
    for (int line = 1; line < state.height - 1; ++line) screen.print_line("line " + std::to_string(line));
    screen.write("last");
  }

  FakeDisplay display;
  ByteBufferSink sink;
  OutputChannel channel{sink};
  ScreenState state;
  // Declared last because members are built in the order of declaration, and this one is given the
  // state, the display and the channel.
  ScreenOutput screen{state, display, channel};
};

// The letters repeat after 26, and a shorter result is the beginning of a longer one, so the
// expected lines can be cut from it with substr: letters(82) ends in "cd", as 80 % 26 is 2.
std::string letters(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text.push_back(static_cast<char>('a' + i % 26));
  return text;
}

struct FittingCase {
  const char* name;
  int width;
  int start_column;  // the cursor's column before print_line, on line 1
  int length;
  std::vector<std::string> lines;  // the display afterwards, trailing blanks cut
  int cursor_line;
};

// The runner's listing names a case, not its bytes.
void PrintTo(const FittingCase& c, std::ostream* out) { *out << c.name; }

class Fitting : public ::testing::TestWithParam<FittingCase> {};

TEST_P(Fitting, PutsTheTextWhereItFitsAndEndsTheLine) {
  const FittingCase& c = GetParam();
  Screen s({c.width, 25});
  s.screen.clear_screen();
  // One dot less than the start column brings the cursor there; for column 1 the string is empty
  // and nothing is written before the text under test.
  s.screen.write(std::string(static_cast<std::size_t>(c.start_column - 1), '.'));
  s.screen.print_line(letters(c.length));
  EXPECT_EQ(s.display.lines(), c.lines);
  // The cursor is one line below the last line used: a text that exactly fills its line must not
  // cost a second line end.
  EXPECT_EQ(s.state.cursor_line, c.cursor_line);
  EXPECT_EQ(s.state.cursor_column, 1);
}

const std::string dots9 = std::string(9, '.');

INSTANTIATE_TEST_SUITE_P(
    ScreenOutput, Fitting,
    ::testing::Values(
        FittingCase{"EmptyTextAtColumnOne", 80, 1, 0, {}, 2},
        FittingCase{"EmptyTextEndsABegunLine", 80, 10, 0, {dots9}, 2},
        FittingCase{"FitsExactlyFromColumnTen", 80, 10, 71, {dots9 + letters(71)}, 2},
        FittingCase{"OneTooManyStartsANewLine", 80, 10, 72, {dots9, letters(72)}, 3},
        FittingCase{"FullLineIsNotFollowedByAnEmptyLine", 80, 1, 80, {letters(80)}, 2},
        FittingCase{"TwoOverWrapsAtColumnOne", 80, 1, 82, {letters(80), "cd"}, 3},
        FittingCase{"LongTextFromColumnOneIsNotPrecededByALineEnd", 40, 1, 100,
                    {letters(40), letters(80).substr(40), letters(100).substr(80)}, 4},
        FittingCase{"ATextAfterAFullLineStartsOnTheNext", 40, 41, 1, {std::string(40, '.'), "a"}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenOutput, RestartPromptOnFortyColumnsWrapsItsLastTwoCharacters) {
  Screen s({40, 25});
  s.screen.clear_screen();
  // The text has 42 characters, two more than the line holds, and it is cut at the width even
  // inside a word.
  s.screen.print_line("Type `restart' to restart, `exit' to exit.");
  EXPECT_EQ(s.display.lines(), (std::vector<std::string>{"Type `restart' to restart, `exit' to exi", "t."}));
  EXPECT_EQ(s.state.cursor_line, 3);
  EXPECT_EQ(s.state.cursor_column, 1);
}

TEST(ScreenOutput, ALineEndOnTheLastTextLineScrollsTheTextAreaAndKeepsTheBottomLine) {
  Screen s;
  s.screen.set_key_line(true);
  s.fill_text_area();
  const std::string bottom = s.display.raw_line(25);
  s.screen.print_line("!");
  EXPECT_EQ(s.display.line_text(1), "line 2");
  EXPECT_EQ(s.display.line_text(23), "last!");
  EXPECT_EQ(s.display.line_text(24), "");
  EXPECT_EQ(s.display.raw_line(25), bottom);
  EXPECT_EQ(s.state.cursor_line, 24);
  EXPECT_EQ(s.state.cursor_column, 1);

  // A text that wraps on the last line scrolls in the middle of it, and again at its end.
  s.screen.print_line(letters(85));
  EXPECT_EQ(s.display.line_text(22), letters(80));
  EXPECT_EQ(s.display.line_text(23), letters(85).substr(80));
  EXPECT_EQ(s.display.line_text(24), "");
  EXPECT_EQ(s.display.raw_line(25), bottom);
  // One scroll came from the line end after "!", one from the wrap after 80 letters and one from
  // the line end after the remaining five.
  EXPECT_EQ(s.display.scroll_count, 3);
}

TEST(ScreenOutput, ClearAfterManyScrollsBlanksEverythingAndStartsAtTheTop) {
  Screen s;
  s.screen.clear_screen();
  for (int i = 0; i < 100; ++i) s.screen.print_line("Redo from start");
  s.screen.clear_screen();
  EXPECT_TRUE(s.display.lines().empty());
  s.screen.print_line("Your traits are:");
  EXPECT_EQ(s.display.lines(), std::vector<std::string>{"Your traits are:"});
  EXPECT_EQ(s.state.cursor_line, 2);
}

TEST(ScreenOutput, KeyLineShowsOneFieldOfEightColumnsPerKey) {
  const struct {
    int width;
    std::string line;
  } cases[] = {
      {80, "1       2       3       4       5       6       7       8       9       10"},
      {40, "1       2       3       4       5"},
      {20, "1       2"},
      {7, ""},
  };
  // Only whole fields are shown, up to ten keys: 20 columns hold two fields and leave four columns
  // blank, and 7 columns hold none.
  for (const auto& c : cases) {
    Screen s({c.width, 25});
    s.screen.clear_screen();
    s.screen.set_key_line(true);
    EXPECT_EQ(s.display.line_text(25), c.line) << c.width;
    s.screen.clear_screen();
    // A clear must leave the key line standing, so the same text is expected again.
    EXPECT_EQ(s.display.line_text(25), c.line) << c.width;
  }
}

TEST(ScreenOutput, KeyLineOffBlanksTheBottomLineAndLeavesTheCursor) {
  Screen s;
  s.screen.clear_screen();
  s.screen.print_line("Welcome");
  s.screen.write("? ab");
  s.screen.set_key_line(true);
  s.screen.set_key_line(false);
  EXPECT_EQ(s.display.line_text(25), "");
  EXPECT_EQ(s.state.cursor_line, 2);
  EXPECT_EQ(s.state.cursor_column, 5);
  s.screen.clear_screen();
  // With the key line switched off, a clear does not bring it back.
  EXPECT_TRUE(s.display.lines().empty());
}

TEST(ScreenOutput, KeyLineWhileTheEditorShowsTheCursorLeavesItShownInPlace) {
  Screen s;
  s.screen.clear_screen();
  s.screen.write("? ab");
  s.screen.text_area().show_cursor(CursorShape::lower_half_block);
  s.screen.set_key_line(true);
  EXPECT_TRUE(s.display.cursor_visible);
  EXPECT_EQ(s.display.cursor_shape, CursorShape::lower_half_block);
  EXPECT_EQ(s.display.cursor_line, 1);
  EXPECT_EQ(s.display.cursor_column, 5);
}

TEST(ScreenOutput, OutputLeavesTheCursorHidden) {
  Screen s;
  EXPECT_TRUE(s.display.cursor_visible);  // as the terminal had it
  s.screen.clear_screen();
  EXPECT_FALSE(s.display.cursor_visible);
  // Shows the cursor again, so that the check below proves that print_line itself hides it and not
  // just the earlier clear.
  s.screen.text_area().show_cursor(CursorShape::underline);
  s.screen.print_line("text");
  EXPECT_FALSE(s.display.cursor_visible);
}

TEST(ScreenOutput, RedirectedOutputIsTheBytesWithCrLfAndNothingForAClear) {
  const struct {
    std::vector<std::string> texts;  // print_line of each; "<clear>" for clear_screen
    std::string bytes;
  } cases[] = {
      {{""}, "\r\n"},
      {{"Your traits are:"}, "Your traits are:\r\n"},
      {{"<clear>"}, ""},
      {{"a", "<clear>", "b"}, "a\r\nb\r\n"},
      {{"", ""}, "\r\n\r\n"},
      {{letters(100)}, letters(100) + "\r\n"},
  };
  // The 100 letters are wider than the default 80 columns but get no line end inside them:
  // wrapping is left out of the redirected bytes.
  for (const auto& c : cases) {
    Screen s({}, true);
    for (const auto& text : c.texts) {
      if (text == "<clear>") {
        s.screen.clear_screen();
      } else {
        s.screen.print_line(text);
      }
    }
    EXPECT_EQ(s.output(), c.bytes);
    EXPECT_EQ(s.screen.transcript().column(), 1);
    // Redirected text goes to the channel alone, so the first line of the display stays blank.
    EXPECT_EQ(s.display.line_text(1), "");
  }
}

// The transcript counts its own column, and the fitting rule uses it with the display's width: 9
// dots and 31 letters make exactly 40, while 32 letters would make 41.
TEST(ScreenOutput, RedirectedOutputFitsTextsToTheDisplaysWidth) {
  Screen s({40, 25}, true);
  s.screen.transcript().write(dots9);
  EXPECT_EQ(s.screen.transcript().column(), 10);
  s.screen.print_line(letters(31));  // fits: columns 10 to 40
  s.screen.transcript().write(dots9);
  s.screen.print_line(letters(32));  // does not fit: a line end first
  EXPECT_EQ(s.output(), dots9 + letters(31) + "\r\n" + dots9 + "\r\n" + letters(32) + "\r\n");
}

TEST(ScreenOutput, RedirectedOutputPassesEveryByteUnchanged) {
  std::string every_byte;
  for (int code = 0; code < 256; ++code) every_byte.push_back(static_cast<char>(code));
  Screen s({}, true);
  // The text includes the zero byte, CR and LF, and none of them may be dropped, changed or
  // doubled; only the closing CR LF is added.
  s.screen.print_line(every_byte);
  EXPECT_EQ(s.output(), every_byte + "\r\n");
}

// Whether a display is shown is the terminal's display's to say, through the model kept of
// it too: a display that shows nothing is not cleared.
TEST(ScreenOutput, ShowsADisplayWhereTheTerminalsDisplayShowsOne) {
  NoDisplay nothing;
  FakeDisplay terminal;
  const ScreenState state;
  RecordingDisplay recorded_nothing(nothing, {}, state);
  RecordingDisplay recorded_terminal(terminal, {}, state);
  const struct {
    const char* name;
    Display& display;
    bool shown;
  } cases[] = {
      {"no display", nothing, false},
      {"a display", terminal, true},
      {"the model of no display", recorded_nothing, false},
      {"the model of a display", recorded_terminal, true},
  };
  for (const auto& c : cases) {
    ByteBufferSink sink;
    OutputChannel channel{sink};
    ScreenState state;
    ScreenOutput screen(state, c.display, channel);
    // Two of the cases end at the same terminal, so its count of clears is compared before and
    // after, not with a fixed total. A clear through the recording model must reach the terminal
    // exactly once.
    const int clears_before = terminal.blank_all_count;
    screen.clear_screen();
    EXPECT_EQ(screen.text_area().shows_anything(), c.shown) << c.name;
    EXPECT_EQ(terminal.blank_all_count - clears_before, c.shown ? 1 : 0) << c.name;
  }
}

}  // namespace
}  // namespace zobrilla
