/*
 * Drives the line editor key by key on an in-memory display, and byte by byte through the whole
 * program with its streams redirected. On the display, a test first queues keys and named looks,
 * then calls read, which works through the queue in order; each look records a sight on the way,
 * so the checks on sights follow the read. Columns count from 1 and the prompt takes two, so the
 * text begins at column 3. The bottom line of the display is kept for the function keys, which
 * leaves 24 lines of text on a display of 25. The last test counts how a scripted keyboard is
 * asked for its input.
 */
#include "console/line_editor.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "console/service_stack.hpp"
#include "console/start_services.hpp"
#include "dialogue/dialogue_flow.hpp"
#include "support/fake_display.hpp"
#include "support/fake_platform.hpp"
#include "support/key_printing.hpp"
#include "support/typed_keys.hpp"

namespace zobrilla {
namespace {

using testing::FakeDisplay;
using testing::Sight;
using testing::TypedKeys;

// The editor on an in-memory display, the prompt "? " written at the start of a chosen
// line; the keys are typed one by one.
struct Editor {
  // The prompt goes straight to the text area, so it shows on the display but is not part of the
  // transcript that output() gives when the output is redirected.
  explicit Editor(DisplaySize size = {}, int line = 1, bool output_redirected = false)
      : platform("", {.input_is_console = true, .output_is_console = !output_redirected}, {}, size) {
    // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot stand
    // in a constructor.
    EXPECT_EQ(stack.start_up(), ServiceStack::StartUp::ready);
    stack.screen().text_area().place_cursor(line, 1);
    stack.screen().text_area().write("? ");
  }

  // The line, and the display as the terminal shows it once the output has gone out.
  Text read() {
    Text line(stack.line_editor().read_line());
    stack.screen().flush();
    return line;
  }
  // For runs that a key ends: the exception is the expected way out, and the flush brings to the
  // display what was written before it was thrown. A read_line that returns normally fails the
  // test, and the empty RunEnded is there just to let the remaining checks run.
  RunEnded read_until_the_end() {
    try {
      stack.line_editor().read_line();
    } catch (const RunEnded& end) {
      stack.screen().flush();
      return end;
    }
    ADD_FAILURE() << "read_line returned";
    return {};
  }
  const std::string& output() { return platform.output(); }
  // The display as it stood when the editor last waited for a key, so before that key took effect:
  // after Left and Enter on "go" it has the cursor at column 4, while state() already has it at 5.
  const Sight& last_sight() const { return keys.last_sight(); }
  const ScreenState& state() { return stack.state(); }

  // The order of these members matters: keys takes the address of the display inside platform, and
  // stack refers to both platform and keys. Built in this order and destroyed in reverse, none
  // outlives what it points to.
  testing::FakePlatform platform;
  FakeDisplay& display = platform.screen;
  TypedKeys keys{&display};
  ServiceStack stack{platform, {.keys = &keys}};
};

// With g at column 3 the cursor waits at 4. After Enter the terminal's cursor is hidden, and the
// cursor model stands behind the o at 3 + 2 = 5.
TEST(LineEditor, ShowsTheTextAfterThePromptAndReturnsItOnEnter) {
  Editor editor;
  editor.keys.type("g");
  editor.keys.look("after g");
  editor.keys.type("o");
  editor.keys.press(KeyAction::accept_line);
  EXPECT_EQ(editor.read(), "go");
  EXPECT_EQ(editor.display.line_text(1), "? go");
  EXPECT_EQ(editor.keys.sight("after g").column, 4);
  EXPECT_TRUE(editor.keys.sight("after g").cursor_visible);
  EXPECT_FALSE(editor.display.cursor_visible);
  EXPECT_EQ(editor.state().cursor_column, 5);
}

TEST(LineEditor, EnterFromTheMiddleReturnsTheWholeTextWithTheCursorAfterIt) {
  Editor editor({80, 25}, 1, true);
  editor.keys.type("go");
  editor.keys.press(KeyAction::move_left);
  editor.keys.press(KeyAction::accept_line);
  EXPECT_EQ(editor.read(), "go");
  EXPECT_EQ(editor.last_sight().column, 4);
  EXPECT_EQ(editor.state().cursor_column, 5);
  EXPECT_EQ(editor.output(), "go\r\n");  // the transcript, once, with its line end
}

TEST(LineEditor, RedrawsFromTheChangeAndBlanksTheColumnsTheTextNoLongerUses) {
  Editor editor;
  TypedKeys& keys = editor.keys;
  keys.type("abcdef");
  keys.press(KeyAction::move_home);
  keys.press(KeyAction::delete_at_position);
  keys.look("after Del");
  keys.press(KeyAction::move_end);
  keys.press(KeyAction::delete_back);
  keys.look("after Backspace");
  keys.press(KeyAction::erase_line);
  keys.look("after Esc");
  keys.type("x");
  keys.press(KeyAction::accept_line);
  EXPECT_EQ(editor.read(), "x");
  EXPECT_EQ(keys.sight("after Del").first_lines, "? bcdef|");
  EXPECT_EQ(keys.sight("after Del").column, 3);
  EXPECT_EQ(keys.sight("after Backspace").first_lines, "? bcde|");
  EXPECT_EQ(keys.sight("after Backspace").column, 7);
  EXPECT_EQ(keys.sight("after Esc").first_lines, "?|");
  EXPECT_EQ(keys.sight("after Esc").column, 3);
  EXPECT_EQ(editor.display.line_text(1), "? x");
}

TEST(LineEditor, ArrowEditingOfALineThatWrapsPastColumn80) {
  Editor editor;
  TypedKeys& keys = editor.keys;
  const std::string first_line(78, 'a');
  keys.type(first_line + "bcd");
  keys.look("typed");
  for (int i = 0; i < 3; ++i) keys.press(KeyAction::move_left);
  keys.look("on b, at column 1 of line 2");
  keys.press(KeyAction::move_left);
  keys.look("back at column 80 of line 1");
  keys.press(KeyAction::switch_insert_mode);
  keys.look("in insert mode");
  keys.type("X");
  keys.look("after X, which pushed a onto line 2");
  keys.press(KeyAction::move_right);
  keys.look("after Right, which switched insert mode off");
  keys.press(KeyAction::move_right);
  keys.press(KeyAction::accept_line);
  EXPECT_EQ(editor.read(), std::string(77, 'a') + "Xabcd");
  EXPECT_EQ(keys.sight("typed").line, 2);
  EXPECT_EQ(keys.sight("typed").column, 4);
  EXPECT_EQ(keys.sight("on b, at column 1 of line 2").line, 2);
  EXPECT_EQ(keys.sight("on b, at column 1 of line 2").column, 1);
  EXPECT_EQ(keys.sight("back at column 80 of line 1").line, 1);
  EXPECT_EQ(keys.sight("back at column 80 of line 1").column, 80);
  EXPECT_EQ(keys.sight("in insert mode").shape, CursorShape::lower_half_block);
  const Sight& after_x = keys.sight("after X, which pushed a onto line 2");
  EXPECT_EQ(after_x.line, 2);
  EXPECT_EQ(after_x.column, 1);
  EXPECT_EQ(after_x.first_lines, "? " + std::string(77, 'a') + "X|abcd");
  EXPECT_EQ(keys.sight("after Right, which switched insert mode off").shape, CursorShape::underline);
  EXPECT_EQ(editor.display.line_text(2), "abcd");
  EXPECT_EQ(editor.state().cursor_line, 2);
  EXPECT_EQ(editor.state().cursor_column, 5);
}

TEST(LineEditor, ATextEndingAtTheLastColumnOfTheBottomLineScrollsForTheCursorOnly) {
  Editor editor({80, 25}, 24);
  editor.keys.type(std::string(78, 'a'));
  editor.keys.press(KeyAction::accept_line);
  editor.read();
  const Sight waiting = editor.last_sight();
  EXPECT_EQ(waiting.line, 24);  // below the text, which the scroll moved up to line 23
  EXPECT_EQ(waiting.column, 1);
  EXPECT_EQ(editor.display.line_text(23), "? " + std::string(78, 'a'));
  EXPECT_EQ(editor.display.scroll_count, 1);
  // After Enter the cursor model stands after the last character: a line end from there
  // goes to the free line without another scroll.
  EXPECT_EQ(editor.state().cursor_line, 23);
  EXPECT_EQ(editor.state().cursor_column, 81);
  editor.stack.screen().line_end();
  EXPECT_EQ(editor.state().cursor_line, 24);
  EXPECT_EQ(editor.display.scroll_count, 1);
}

TEST(LineEditor, AWrappedTextKeepsItsPlaceAsTheTextAreaScrolls) {
  Editor editor({20, 5}, 4);
  editor.keys.type(std::string(40, 'a'));  // from line 4: scrolls twice
  editor.keys.press(KeyAction::move_home);
  editor.keys.look("after Home");
  editor.keys.type("b");
  editor.keys.press(KeyAction::accept_line);
  EXPECT_EQ(editor.read(), "b" + std::string(39, 'a'));
  EXPECT_EQ(editor.display.line_text(2), "? b" + std::string(17, 'a'));
  EXPECT_EQ(editor.keys.sight("after Home").line, 2);
  EXPECT_EQ(editor.keys.sight("after Home").column, 3);
}

// The line holds 255 characters, and each of the other 45 typed keys rings the bell once. The b
// typed at Home adds no bell, as it replaces a character. Prompt and text need 26 lines of 10
// columns where the text area has two, so Home and Esc work on a start that is no longer on the
// display.
TEST(LineEditor, AFullLineOnATinyDisplayLosesItsStartOverTheTopWithoutHarm) {
  Editor editor({10, 3}, 1);
  editor.keys.type(std::string(300, 'a'));
  editor.keys.press(KeyAction::move_home);
  editor.keys.type("b");
  editor.keys.press(KeyAction::erase_line);
  editor.keys.type("c");
  editor.keys.press(KeyAction::accept_line);
  EXPECT_EQ(editor.read(), "c");
  EXPECT_EQ(editor.output(), std::string(45, '\a'));
}

TEST(LineEditor, InsertModeIsShownAsAHalfBlockAndStartsOffOnEveryLine) {
  Editor editor;
  TypedKeys& keys = editor.keys;
  keys.look("at the start");
  keys.press(KeyAction::switch_insert_mode);
  keys.look("after Ins");
  keys.press(KeyAction::accept_line);
  editor.read();
  EXPECT_EQ(keys.sight("at the start").shape, CursorShape::underline);
  EXPECT_EQ(keys.sight("after Ins").shape, CursorShape::lower_half_block);
  // The same editor reads a second line here. Insert mode was still on when Enter ended the first
  // one, so an underline shows that each read begins with it off.
  keys.look("at the start of the next line");
  keys.type("x");
  keys.press(KeyAction::accept_line);
  editor.read();
  EXPECT_EQ(keys.sight("at the start of the next line").shape, CursorShape::underline);
}

TEST(LineEditor, CtrlTSwitchesTheKeyLineAndPutsTheCursorBack) {
  Editor editor;
  editor.keys.type("ab");
  editor.keys.press(KeyAction::switch_key_line);
  editor.keys.look("with the key line");
  editor.keys.press(KeyAction::switch_key_line);
  editor.keys.press(KeyAction::accept_line);
  EXPECT_EQ(editor.read(), "ab");
  const Sight& with_line = editor.keys.sight("with the key line");
  EXPECT_EQ(with_line.line, 1);
  EXPECT_EQ(with_line.column, 5);
  EXPECT_TRUE(with_line.cursor_visible);
  EXPECT_EQ(editor.display.line_text(25), "");
  EXPECT_FALSE(editor.state().key_line_on);
}

// Each number begins a field of eight columns, so on 80 columns the ten fit, with the 10 at column
// 73.
TEST(LineEditor, TheKeyLineShowsTheFunctionKeyNumbers) {
  Editor editor;
  editor.keys.press(KeyAction::switch_key_line);
  editor.keys.press(KeyAction::accept_line);
  editor.read();
  EXPECT_TRUE(editor.state().key_line_on);
  EXPECT_EQ(editor.display.line_text(25), "1       2       3       4       5       6       7       8       9       10");
}

TEST(LineEditor, BellKeysRingAndChangeNothingOtherKeysAreSilent) {
  Editor editor;
  editor.keys.type("go");
  editor.keys.press(KeyAction::ring_bell);       // Up arrow
  editor.keys.press(KeyAction::nothing);  // F1
  editor.keys.press(KeyAction::insert_mode_off);
  editor.keys.press(KeyAction::accept_line);
  EXPECT_EQ(editor.read(), "go");
  EXPECT_EQ(editor.output(), "\a");
}

// Pasted keys are already waiting when the editor asks for the next one, unlike typed keys. The
// counts go past a full group of 16 to show that a full group does not send anything out either.
// The 40 characters leave the cursor at 3 + 40 = 43.
TEST(LineEditor, PastedCharactersShowOnceTheLastHasArrived) {
  Editor editor;
  TypedKeys& keys = editor.keys;
  keys.paste(std::string(16, 'p'));
  keys.look("sixteen gathered");
  keys.paste("p");
  keys.look("the seventeenth read");
  keys.paste(std::string(22, 'p'));
  keys.look("before the last");
  keys.paste("q");
  keys.look("all arrived");
  keys.press(KeyAction::accept_line);
  EXPECT_EQ(editor.read(), std::string(39, 'p') + "q");
  // Each group goes into the line as it is put in; the terminal gets the prompt and the whole
  // paste at once, at the first wait.
  EXPECT_EQ(keys.sight("sixteen gathered").first_lines, "|");
  EXPECT_EQ(keys.sight("the seventeenth read").first_lines, "|");
  EXPECT_EQ(keys.sight("before the last").first_lines, "|");
  EXPECT_EQ(keys.sight("all arrived").first_lines, "? " + std::string(39, 'p') + "q|");
  EXPECT_EQ(keys.sight("all arrived").column, 43);
}

// The pasted "ab" is still gathered when the break comes. It has to go into the line first, where
// it replaces "go", and the break's text follows the whole line. The keys typed after the break
// are discarded, in one call.
TEST(LineEditor, TheBreakPutsInWhatIsGatheredAndEndsAfterTheText) {
  Editor editor;
  editor.keys.type("go");
  editor.keys.press(KeyAction::move_home);
  editor.keys.paste("ab");
  editor.keys.press(KeyAction::break_run);
  editor.keys.type("typed ahead");
  const RunEnded end = editor.read_until_the_end();
  EXPECT_EQ(end.pending, RunEnded::Pending::break_key);
  EXPECT_EQ(editor.display.line_text(1), "? ab*Break*");
  EXPECT_EQ(editor.keys.discards, 1);
}

TEST(LineEditor, TheBreakAfterAFullLineWritesOnTheNextLine) {
  Editor editor;
  editor.keys.type(std::string(78, 'a'));
  editor.keys.press(KeyAction::break_run);
  editor.read_until_the_end();
  EXPECT_EQ(editor.display.line_text(2), "*Break*");
}

// Runs of the whole program with both streams redirected: the transcript.
TEST(RedirectedInput, A300CharacterLineGives252Characters) {
  // Input from a pipe is gathered in groups of 16, and a group that does not fit in 255 characters
  // is refused whole with one bell. The 240 a's are 15 groups; each of the three groups of b would
  // make 256, hence three bells. The last group, the 12 c's, fits and gives 252.
  std::string input = std::string(240, 'a') + std::string(48, 'b') + std::string(12, 'c') + "\r";
  testing::FakePlatform platform(input, testing::both_redirected);
  start_services(platform, run_dialogue);
  const std::string& output = platform.output();
  const std::string answer = "? \a\a\a" + std::string(240, 'a') + std::string(12, 'c') + "\r\n";
  EXPECT_NE(output.find(answer), std::string::npos) << output;
  EXPECT_NE(output.find("Input past end of file"), std::string::npos);
}

TEST(RedirectedInput, BytesAreKeysByTheirCodes) {
  struct Case {
    std::string input;
    std::string answer;
  };
  // The transcript has the finished line and not the keys that edited it. Tab counts from the
  // start of the text, so "ab" gets six blanks to reach 8 and the prompt is left out. In the
  // insert case two Lefts go back to the first o, g replaces it, and x goes in before the second.
  // The case with a zero byte gives its length, since a plain literal would end at that byte.
  const std::vector<Case> cases = {
      {"gp\x08o\r", "? go\r\n"},          // 8 deletes backwards
      {"xyz\x1bgo\r", "? go\r\n"},        // 27 erases the line
      {"g\no\r", "? go\r\n"},             // 10 does nothing
      {"\x0bo\x0eo\r", "? oo\r\n"},       // Home then End
      {"ab\tc\r", "? ab      c\r\n"},     // Tab to column 8
      {"go\x1c\r", "? go \r\n"},          // Right at the end puts in a blank
      {"oo\x1d\x1dg\x12x\r", "? gxo\r\n"},  // Left, insert mode by Ctrl+R
      {std::string("a\0b\r", 4), "? a\xfe" "b\r\n"},  // 0 is the character 254
      {"ab cd\x02\x05\r", "? ab \r\n"},   // word left, then erase to the end
  };
  for (const auto& [input, answer] : cases) {
    testing::FakePlatform platform(input, testing::both_redirected);
    start_services(platform, run_dialogue);
    // The search begins at the end of the line before the prompt, so it finds the first answer
    // with nothing in front of the prompt.
    EXPECT_NE(platform.output().find("generator.\r\n" + answer), std::string::npos)
        << ::testing::PrintToString(input) << "\n" << ::testing::PrintToString(platform.output());
  }
}

// The line feed left over from one answer is the first byte read for the next, where it does
// nothing. The "exit" ends the dialogue before the input runs out, so no error follows.
TEST(RedirectedInput, LinesEndedByCarriageReturnAndLineFeedAreOneAnswerEach) {
  testing::FakePlatform platform("go\r\nexit\r\n", testing::both_redirected);
  start_services(platform, run_dialogue);
  EXPECT_NE(platform.output().find("? go\r\n"), std::string::npos);
  EXPECT_NE(platform.output().find("? exit\r\n"), std::string::npos);
  EXPECT_EQ(platform.output().find("Input past end of file"), std::string::npos);
}

TEST(RedirectedInput, TheEndOfInputDropsTheUnfinishedLineAndReports62) {
  testing::FakePlatform platform("go\r\nexi", testing::input_redirected_only);
  start_services(platform, run_dialogue);
  // The prompt stands alone, its blank cut: "exi" had no Enter, so it is neither shown nor
  // answered.
  EXPECT_EQ(platform.screen.line_text(9), "?");
  EXPECT_EQ(platform.screen.line_text(10).substr(0, 22), "Input past end of file");
}

// The g read before the break byte does not appear in the transcript, and the o after it has no
// effect: the output stops with the break's text.
TEST(RedirectedInput, TheBreakByteEndsTheOutputWithBreak) {
  testing::FakePlatform platform("g\x03o\r", testing::both_redirected);
  start_services(platform, run_dialogue);
  const std::string& output = platform.output();
  EXPECT_TRUE(output.ends_with("? *Break*")) << ::testing::PrintToString(output);
}

// Twenty characters are one full group of 16 and a rest of 4, and Enter has to bring that rest
// onto the display too.
TEST(RedirectedInput, TheEchoOnTheDisplayIsGatheredInSixteens) {
  testing::FakePlatform platform(std::string(20, 'a') + "\r", testing::input_redirected_only);
  start_services(platform, run_dialogue);
  EXPECT_EQ(platform.screen.line_text(4), "? " + std::string(20, 'a'));
}

// A scripted keyboard that can give whole lines read ahead.  It has no keys of its own: a
// key asked for is the end of the input.
class WholeLineKeys final : public Keyboard {
 public:
  explicit WholeLineKeys(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  Key next_key() override {
    ++keys_asked;
    return {KeyAction::end_of_input};
  }
  bool key_waiting() override { return false; }
  void discard_typed_ahead() override {}
  void return_unread_input() override {}
  // Gives the lines in order and returns false, with text untouched, once they are used up. The
  // call is counted in both cases. The list does not change after construction, so the line that
  // text was set from stays in place while this keyboard lives.
  bool take_whole_line(TextView& text) override {
    ++lines_asked;
    if (given_ == lines_.size()) return false;
    text = lines_[given_++];
    return true;
  }

  int keys_asked = 0;
  int lines_asked = 0;

 private:
  std::vector<std::string> lines_;
  std::size_t given_ = 0;
};

// What decides is whether the echo can be seen, not whether the output is redirected: the third
// case redirects the output but still has a display, so its keys are asked for one by one. There
// the first key is the end of the input, and read_line ends in RunEnded.
TEST(WholeLineStep, AnyKeyboardThatGivesWholeLinesIsAskedWhereNothingIsShownAndOnlyThere) {
  struct Case {
    const char* name;
    ConsoleFlags flags;
    bool display_shown;
    int lines_asked;
    int keys_asked;
  };
  const Case cases[] = {
      {"both streams redirected, nothing shown", testing::both_redirected, false, 1, 0},
      {"a display that shows the echo", testing::input_redirected_only, true, 0, 1},
      {"a display beside a redirected output", {.input_is_console = true, .output_is_console = false}, true, 0, 1},
  };
  for (const Case& c : cases) {
    testing::FakePlatform platform("", c.flags);
    NoDisplay no_display;
    // The display is exchanged before the stack is built on the platform, and no_display is
    // declared before the stack so that it outlives it.
    if (!c.display_shown) platform.use_display(no_display);
    WholeLineKeys keys({"go"});
    ServiceStack stack(platform, {.keys = &keys});
    ASSERT_EQ(stack.start_up(), ServiceStack::StartUp::ready) << c.name;
    try {
      EXPECT_EQ(stack.line_editor().read_line(), "go") << c.name;
      stack.screen().flush();
      EXPECT_EQ(platform.output(), "go\r\n") << c.name << ": the transcript's line, ended with the answer";
    } catch (const RunEnded&) {
      // Reached in the whole-line case too if its read throws; that case expects no keys, so this
      // check then fails.
      EXPECT_NE(c.keys_asked, 0) << c.name << ": the line was taken key by key, and the input had ended";
    }
    EXPECT_EQ(keys.lines_asked, c.lines_asked) << c.name;
    EXPECT_EQ(keys.keys_asked, c.keys_asked) << c.name;
  }
}

}  // namespace
}  // namespace zobrilla
