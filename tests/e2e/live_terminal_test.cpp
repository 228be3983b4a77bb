// The program in a live terminal: a window that changes size, a job stopped and continued
// by a shell with job control, an answer longer than a small window, keys typed before the
// program started, and terminals too small for a scrolling text area.
#include <signal.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/harness/launched_program.hpp"

namespace zobrilla::e2e {
namespace {

constexpr std::string_view go_prompt = "Type `go' to begin the generator.";
constexpr std::string_view key_line_switch = "\x14";  // Ctrl+T
constexpr std::string_view home = "\x1b[H";
constexpr std::string_view end = "\x1b[F";
constexpr std::string_view left = "\x1b[D";
constexpr std::string_view right = "\x1b[C";
constexpr std::string_view word_left = "\x1b[1;5D";
constexpr std::string_view word_right = "\x1b[1;5C";
constexpr std::string_view del = "\x1b[3~";
constexpr std::string_view backspace = "\x7f";
constexpr std::string_view escape = "\x15";  // Ctrl+U, which erases as Esc does, without the wait of a lone Esc

// The go prompt's line, wrapped on a narrow screen.
void reach_go_prompt(LaunchedProgram& program) {
  ASSERT_TRUE(program.wait_for_text(go_prompt.substr(0, std::min<std::size_t>(go_prompt.size(), program.screen().size().columns))))
      << program.describe();
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
}

void type_and_settle(LaunchedProgram& program, std::string_view keys) {
  program.type(keys);
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
}

std::string repeated(std::string_view keys, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += keys;
  return all;
}

// The lines of the text area, trimmed.
std::vector<std::string> text_area(const EmulatedScreen& screen) {
  std::vector<std::string> lines;
  for (int line = 1; line < screen.size().lines; ++line) lines.push_back(screen.trimmed_line(line));
  return lines;
}

// What the text area shows after a resize: the cursor's line and the lines above it, as
// many as fit, each cut at the new width.
std::vector<std::string> kept_after_resize(const std::vector<std::string>& before, int cursor_line, TerminalSize size) {
  const int text_lines = size.lines - 1;
  const int dropped = std::max(cursor_line - text_lines, 0);
  std::vector<std::string> kept;
  for (int line = 1; line <= text_lines; ++line) {
    const auto from = static_cast<std::size_t>(line - 1 + dropped);
    std::string text = from < before.size() ? before[from].substr(0, static_cast<std::size_t>(size.columns)) : "";
    text.erase(text.find_last_not_of(' ') + 1);
    kept.push_back(text);
  }
  return kept;
}

std::string key_numbers(int columns) {
  std::string line;
  for (int field = 1; field <= columns / 8; ++field) {
    line += std::to_string(field);
    line.resize(static_cast<std::size_t>(field * 8), ' ');
  }
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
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

struct ResizeCase {
  const char* name;
  TerminalSize size;
  bool key_line;
};

void PrintTo(const ResizeCase& c, std::ostream* out) { *out << c.name; }

class FollowedResize : public ::testing::TestWithParam<ResizeCase> {};

// A resize in the middle of an answer: the text area keeps what fits, the bottom line shows
// the function keys for the new width (or nothing), the answer goes on where it was, and the
// output that follows scrolls inside the new text area, never over the bottom line.
TEST_P(FollowedResize, KeepsWhatFitsAndScrollsInsideTheNewTextArea) {
  const ResizeCase& c = GetParam();
  LaunchedProgram program;
  const EmulatedScreen& screen = program.screen();
  reach_go_prompt(program);
  for (int answer = 1; answer <= 8; ++answer) type_and_settle(program, "no" + std::to_string(answer) + "\r");
  if (c.key_line) type_and_settle(program, key_line_switch);
  type_and_settle(program, "abc");
  const std::vector<std::string> before = text_area(screen);
  const int cursor_line = screen.cursor_line();

  program.resize(c.size);
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  EXPECT_EQ(text_area(screen), kept_after_resize(before, cursor_line, c.size)) << program.describe();
  EXPECT_EQ(screen.trimmed_line(c.size.lines), c.key_line ? key_numbers(c.size.columns) : "") << program.describe();
  EXPECT_EQ(screen.cursor_line(), std::min(cursor_line, c.size.lines - 1));
  EXPECT_EQ(screen.cursor_column(), 6);
  EXPECT_TRUE(screen.cursor_visible());

  type_and_settle(program, "d\r");
  for (int answer = 1; answer <= c.size.lines + 3; ++answer) type_and_settle(program, "more" + std::to_string(answer) + "\r");
  EXPECT_EQ(screen.trimmed_line(c.size.lines), c.key_line ? key_numbers(c.size.columns) : "") << program.describe();
  EXPECT_EQ(screen.trimmed_line(c.size.lines - 2), go_prompt.substr(0, static_cast<std::size_t>(c.size.columns)))
      << program.describe();
  EXPECT_EQ(screen.trimmed_line(c.size.lines - 1), "?") << program.describe();
  EXPECT_EQ(screen.cursor_line(), c.size.lines - 1);

  type_and_settle(program, "go\r");
  EXPECT_NE(screen.text().find("I hope you liked the program!"), std::string::npos) << program.describe();
  EXPECT_EQ(screen.trimmed_line(c.size.lines), c.key_line ? key_numbers(c.size.columns) : "") << program.describe();
  type_and_settle(program, "exit\r");
  EXPECT_EQ(program.wait_for_exit(), 0) << program.describe();
}

INSTANTIATE_TEST_SUITE_P(LiveTerminal, FollowedResize,
                         ::testing::Values(ResizeCase{"Smaller", {.lines = 10, .columns = 40}, false},
                                           ResizeCase{"SmallerWithFunctionKeys", {.lines = 10, .columns = 40}, true},
                                           ResizeCase{"Larger", {.lines = 40, .columns = 120}, false},
                                           ResizeCase{"LargerWithFunctionKeys", {.lines = 40, .columns = 120}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A shrink and a grow back give the screen that the larger window showed, wherever the
// program was: the lines that went over the top and the cut ends of the lines come back.
TEST(ResizedWindow, AShrinkAndAGrowBackShowWhatTheLargerWindowShowed) {
  const struct {
    const char* name;
    std::string answers;  // before the one being typed
    std::string typing;
  } cases[] = {
      {"at the prompt", repeated("no\r", 12), ""},
      {"in the middle of an answer", repeated("no\r", 3), "abcdef" + repeated(left, 2)},
      {"at the closing prompt", "go\r", "ex"},
  };
  for (const auto& c : cases) {
    LaunchedProgram program;
    const EmulatedScreen& screen = program.screen();
    reach_go_prompt(program);
    type_and_settle(program, c.answers);
    type_and_settle(program, c.typing);
    const std::string before = screen.text();
    const int cursor_line = screen.cursor_line();
    const int cursor_column = screen.cursor_column();

    program.resize({.lines = 4, .columns = 30});
    ASSERT_TRUE(program.wait_until_idle()) << program.describe();
    program.resize({.lines = 25, .columns = 80});
    ASSERT_TRUE(program.wait_until_idle()) << program.describe();
    EXPECT_EQ(screen.text(), before) << c.name << "\n" << program.describe();
    EXPECT_EQ(screen.cursor_line(), cursor_line) << c.name;
    EXPECT_EQ(screen.cursor_column(), cursor_column) << c.name;
    EXPECT_TRUE(screen.cursor_visible()) << c.name;
    type_and_settle(program, "\x03");  // Ctrl+C
    type_and_settle(program, "k");
    EXPECT_EQ(program.wait_for_exit(), 0) << c.name << "\n" << program.describe();
  }
}

// Standard input a pipe kept open, the display on the terminal: a resize while the program
// waits for the pipe is followed in that wait, and the answers that come later are echoed
// at the new size, the text area scrolling inside its new region.
TEST(ResizedWindow, IsFollowedWhileTheProgramWaitsForAPipe) {
  LaunchedProgram program({.input = Stream::pipe, .keep_input_open = true});
  const EmulatedScreen& screen = program.screen();
  reach_go_prompt(program);
  const std::vector<std::string> before = text_area(screen);
  const int cursor_line = screen.cursor_line();
  constexpr TerminalSize smaller{.lines = 10, .columns = 30};
  const std::size_t before_resize = program.terminal_bytes().size();
  program.resize(smaller);
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  EXPECT_NE(program.terminal_bytes().find("\x1b[1;9r", before_resize), std::string::npos)
      << "no repaint in the wait\n" << program.describe();
  EXPECT_EQ(text_area(screen), kept_after_resize(before, cursor_line, smaller)) << program.describe();
  EXPECT_EQ(screen.cursor_column(), 3);

  program.feed("hi\r");
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  EXPECT_EQ(screen.trimmed_line(cursor_line), "? hi") << program.describe();
  EXPECT_EQ(screen.trimmed_line(cursor_line + 1), go_prompt.substr(0, 30)) << program.describe();
  for (int answer = 1; answer <= smaller.lines; ++answer) program.feed("no" + std::to_string(answer) + "\r");
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  EXPECT_EQ(screen.trimmed_line(smaller.lines - 3), go_prompt.substr(0, 30)) << program.describe();
  EXPECT_EQ(screen.trimmed_line(smaller.lines - 2), go_prompt.substr(30)) << program.describe();
  EXPECT_EQ(screen.trimmed_line(smaller.lines - 1), "?") << program.describe();
  EXPECT_EQ(screen.trimmed_line(smaller.lines), "") << program.describe();
  program.close_input_pipe();
  EXPECT_EQ(program.wait_for_exit(), 0) << program.describe();
  EXPECT_NE(screen.text().find("Input past end of file"), std::string::npos) << program.describe();
}

// An answer that wraps is laid out again under the new width, the cursor at the same place
// in the text, in both directions.
TEST(ResizedWindow, AnAnswerBeingEditedIsLaidOutAgain) {
  LaunchedProgram program;
  const EmulatedScreen& screen = program.screen();
  reach_go_prompt(program);
  const std::string text = std::string(50, 'a') + std::string(50, 'b');  // from column 3 of line 4
  type_and_settle(program, text + std::string(home) + repeated(right, 3));
  program.resize({.lines = 12, .columns = 30});
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  const std::string laid_out = "? " + text;
  for (int line = 4; line <= 7; ++line) {
    EXPECT_EQ(screen.trimmed_line(line), laid_out.substr(static_cast<std::size_t>(line - 4) * 30, 30)) << program.describe();
  }
  EXPECT_EQ(screen.trimmed_line(8), "");
  EXPECT_EQ(screen.cursor_line(), 4);
  EXPECT_EQ(screen.cursor_column(), 6);

  type_and_settle(program, "X");
  program.resize({.lines = 25, .columns = 80});
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  const std::string edited = "? aaaX" + text.substr(4);
  EXPECT_EQ(screen.trimmed_line(4), edited.substr(0, 80)) << program.describe();
  EXPECT_EQ(screen.trimmed_line(5), edited.substr(80)) << program.describe();
  EXPECT_EQ(screen.trimmed_line(6), "");
  EXPECT_EQ(screen.cursor_line(), 4);
  EXPECT_EQ(screen.cursor_column(), 7);
  type_and_settle(program, "\r");
  EXPECT_EQ(screen.trimmed_line(6), go_prompt) << program.describe();
}

// Hundreds of resizes that come before the program looks again cost one repaint, at the
// last size, not one each.  The storm is sent while the program cannot look: the terminal's
// flow control holds the echo of a key in the middle of its write, where every resize's
// signal reaches the program.  Once the echo is written, the next look finds them all.  (A
// storm that goes on while the program waits settles over pauses the program makes for it;
// the in-process tests count those pauses, which real time here could not.)
TEST(ResizedWindow, AStormOfResizesCostsOneRepaintPerWait) {
  LaunchedProgram program;
  const EmulatedScreen& screen = program.screen();
  reach_go_prompt(program);
  type_and_settle(program, "abc");
  program.hold_output();
  program.type("d");
  ASSERT_TRUE(program.wait_until_blocked_writing()) << program.describe();
  const std::size_t before_storm = program.terminal_bytes().size();
  constexpr TerminalSize last{.lines = 20, .columns = 60};
  for (int resize = 0; resize < 300; ++resize) {
    // Never so small that a line would be cut or would drop off the top.
    program.resize(resize == 299 ? last : TerminalSize{.lines = 6 + resize % 15, .columns = 40 + resize % 40});
  }
  program.release_output();
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  const std::string storm = program.terminal_bytes().substr(before_storm);
  const auto repaints = [&storm](std::string_view set_up) {
    int count = 0;
    for (std::size_t at = storm.find(set_up); at != std::string::npos; at = storm.find(set_up, at + 1)) ++count;
    return count;
  };
  EXPECT_EQ(repaints("\x1b[2J"), 1) << escaped(storm);
  EXPECT_EQ(repaints("\x1b[1;19r"), 1) << "the region of the last size";
  EXPECT_EQ(screen.trimmed_line(3), go_prompt) << program.describe();
  EXPECT_EQ(screen.trimmed_line(4), "? abcd") << program.describe();
  EXPECT_EQ(screen.cursor_column(), 7);
  type_and_settle(program, "\r");
  EXPECT_EQ(screen.trimmed_line(5), go_prompt) << program.describe();
}

// Under a shell with job control a stop really stops the program: the shell has the
// terminal in its own modes and the cursor in its own shape while it is stopped, and writes
// over the screen.  Continued in the foreground, the program shows what it showed before,
// its text area scrolling inside its region again.
TEST(StoppedJob, ContinuedInTheForegroundShowsWhatItShowedBefore) {
  LaunchedProgram program({.job_control = true});
  const EmulatedScreen& screen = program.screen();
  reach_go_prompt(program);
  ASSERT_EQ(program.foreground_group(), program.process_group());
  for (int answer = 1; answer <= 12; ++answer) program.type("no" + std::to_string(answer) + "\r");
  ASSERT_TRUE(program.wait_for_text("? no12")) << program.describe();
  type_and_settle(program, "abc");
  const std::string before = screen.text();
  const int cursor_line = screen.cursor_line();
  const int cursor_column = screen.cursor_column();
  ASSERT_EQ(screen.cursor_shape(), 2) << "the underline of overwrite mode";

  ASSERT_TRUE(program.stop()) << program.describe();
  EXPECT_FALSE(program.wait_until_idle(200ms)) << "a stopped program is not idle";
  EXPECT_NE(program.foreground_group(), program.process_group());
  EXPECT_EQ(program.terminal_attributes(), program.attributes_at_start());
  EXPECT_EQ(screen.cursor_shape(), 1) << "the terminal's own shape while stopped";
  EXPECT_TRUE(screen.cursor_visible());
  ASSERT_TRUE(program.write_over_screen("\r\n[1]+  Stopped                 zobrilla\r\n$ fg\r\nzobrilla"))
      << program.describe();

  ASSERT_TRUE(program.continue_in_foreground()) << program.describe();
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  EXPECT_EQ(program.foreground_group(), program.process_group());
  EXPECT_EQ(screen.text(), before) << program.describe();
  EXPECT_EQ(screen.cursor_line(), cursor_line);
  EXPECT_EQ(screen.cursor_column(), cursor_column);
  EXPECT_EQ(screen.cursor_shape(), 2);
  EXPECT_TRUE(screen.cursor_visible());

  type_and_settle(program, "\r");
  EXPECT_EQ(screen.trimmed_line(23), go_prompt) << program.describe();
  EXPECT_EQ(screen.trimmed_line(24), "?") << program.describe();
  EXPECT_EQ(screen.trimmed_line(25), "") << "the shell's line is painted over";
  program.type("go\rexit\r");
  EXPECT_EQ(program.wait_for_exit(), 0) << program.describe();
  EXPECT_EQ(program.standard_error(), "");
  EXPECT_EQ(program.terminal_attributes(), program.attributes_at_start());
}

// The soak test's contract: a repaint (after any SIGWINCH, even one that leaves the size as
// it is, and after SIGCONT) writes the whole screen from scratch, so that its bytes alone
// give the same screen on a fresh terminal of that size.
TEST(Repaint, ItsBytesAloneGiveTheScreenOnAFreshTerminal) {
  for (const int signal_number : {SIGWINCH, SIGCONT}) {
    LaunchedProgram program;
    const EmulatedScreen& screen = program.screen();
    reach_go_prompt(program);
    type_and_settle(program, "no\r" + std::string(key_line_switch) + std::string(70, 'w') + repeated(left, 9));
    const std::size_t before = program.terminal_bytes().size();
    ::kill(program.pid(), signal_number);
    ASSERT_TRUE(program.wait_until_idle()) << program.describe();
    const std::string repaint = program.terminal_bytes().substr(before);
    ASSERT_FALSE(repaint.empty()) << signal_number;
    EmulatedScreen fresh(screen.size(), [](std::string_view) {});
    fresh.feed(repaint);
    EXPECT_EQ(fresh.text(), screen.text()) << signal_number << "\n" << fresh.framed() << "\n" << screen.framed();
    EXPECT_EQ(fresh.cursor_line(), screen.cursor_line()) << signal_number;
    EXPECT_EQ(fresh.cursor_column(), screen.cursor_column()) << signal_number;
    EXPECT_EQ(fresh.cursor_visible(), screen.cursor_visible()) << signal_number;
    EXPECT_EQ(fresh.cursor_shape(), 2) << "the underline of overwrite mode";
    for (int line = 1; line <= screen.size().lines; ++line) {
      for (int column = 1; column <= screen.size().columns; column += 7) {
        EXPECT_EQ(fresh.cell(line, column).foreground, 7) << line << "," << column;
        EXPECT_EQ(fresh.cell(line, column).background, 0) << line << "," << column;
      }
    }
  }
}

// On 20 x 5 an answer soon outgrows the text area's four lines: whatever key moves or
// erases, the display shows the part of the answer around the cursor, whole lines of the
// prompt and the text as they are laid out, and nothing left over.
TEST(LongAnswer, EveryMovingAndErasingKeyKeepsA20By5DisplayTrue) {
  LaunchedProgram program({.size = {.lines = 5, .columns = 20}});
  const EmulatedScreen& screen = program.screen();
  reach_go_prompt(program);
  std::string text;
  while (text.size() < 150) text += "word" + std::to_string(text.size()) + " ";
  std::size_t position = text.size();
  // The prompt and the text from column 1 of a line: the display shows whole lines of it,
  // the cursor's among them.
  const auto expect_true_display = [&](const std::string& after) {
    const std::string laid_out = "? " + text;
    const std::size_t cursor_index = 2 + position;
    ASSERT_GE(screen.cursor_line(), 1) << after;
    ASSERT_LE(screen.cursor_line(), 4) << after;
    EXPECT_EQ(screen.cursor_column(), static_cast<int>(cursor_index % 20) + 1) << after << "\n" << screen.framed();
    const long top = static_cast<long>(cursor_index / 20) - (screen.cursor_line() - 1);
    for (int line = 1; line <= 4; ++line) {
      const long shown = top + line - 1;
      std::string expected = shown >= 0 && static_cast<std::size_t>(shown) * 20 < laid_out.size()
                                 ? laid_out.substr(static_cast<std::size_t>(shown) * 20, 20)
                                 : "";
      expected.erase(expected.find_last_not_of(' ') + 1);
      EXPECT_EQ(screen.trimmed_line(line), expected) << after << ", line " << line << "\n" << screen.framed();
    }
    EXPECT_EQ(screen.trimmed_line(5), "") << after;
  };
  type_and_settle(program, text);
  expect_true_display("typing");
  const struct {
    std::string_view name;
    std::string keys;
    void (*edit)(std::string& text, std::size_t& position);
  } steps[] = {
      {"Home", std::string(home), [](std::string&, std::size_t& p) { p = 0; }},
      {"Ctrl+Right three times", repeated(word_right, 3), [](std::string&, std::size_t& p) { p = 19; }},
      {"Right, Left", std::string(right) + std::string(left), [](std::string&, std::size_t&) {}},
      {"Ctrl+Left", std::string(word_left), [](std::string&, std::size_t& p) { p = 12; }},
      {"End", std::string(end), [](std::string& t, std::size_t& p) { p = t.size(); }},
      {"Backspace three times", repeated(backspace, 3),
       [](std::string& t, std::size_t& p) { t.erase(p -= 3, 3); }},
      {"Home, Del twice", std::string(home) + repeated(del, 2), [](std::string& t, std::size_t& p) { t.erase(p = 0, 2); }},
      {"Right 60 times", repeated(right, 60), [](std::string&, std::size_t& p) { p = 60; }},
      {"Left 45 times", repeated(left, 45), [](std::string&, std::size_t& p) { p = 15; }},
      {"Ctrl+End", "\x05", [](std::string& t, std::size_t& p) { t.erase(p); }},
      {"typing on", std::string(100, 'z'), [](std::string& t, std::size_t& p) { t += std::string(100, 'z'), p += 100; }},
      {"Home again", std::string(home), [](std::string&, std::size_t& p) { p = 0; }},
      {"Esc", std::string(escape), [](std::string& t, std::size_t& p) { t.clear(), p = 0; }},
  };
  for (const auto& step : steps) {
    type_and_settle(program, step.keys);
    step.edit(text, position);
    expect_true_display(std::string(step.name));
  }
  type_and_settle(program, "go\r");
  EXPECT_TRUE(program.wait_for_text("Type `restart' to re")) << program.describe();
}

// Enter typed while the program is not yet reading (the terminal still edits lines itself
// and makes a line feed of it) is the Enter of the first answer.
TEST(TypedBeforeTheStart, EnterIsTheEnterThatWasTyped) {
  LaunchedProgram program({.typed_before_start = "go\r"});
  ASSERT_TRUE(program.wait_for_text("Your traits are:")) << program.describe();
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  type_and_settle(program, "exit\r");
  EXPECT_EQ(program.wait_for_exit(), 0) << program.describe();
}

// Two lines hold a text area of one line, which terminals refuse as a scrolling region: it
// has none, and it is blanked where it would scroll, so that the bottom line keeps the
// function keys.  A display of one line has no room for a text area: it is taken as 80 x 25,
// as one of unknown size is; so is a window resized to one line.
TEST(SmallTerminal, TwoLinesScrollWithoutARegionAndOneLineIsTakenAsUnknown) {
  {
    LaunchedProgram program({.size = {.lines = 2, .columns = 20}});
    const EmulatedScreen& screen = program.screen();
    ASSERT_TRUE(program.wait_until_idle()) << program.describe();
    EXPECT_EQ(program.terminal_bytes().find("\x1b[1;1r"), std::string::npos);
    EXPECT_EQ(screen.trimmed_line(1), "?") << program.describe();
    type_and_settle(program, key_line_switch);
    type_and_settle(program, "no\r");
    EXPECT_EQ(screen.trimmed_line(1), "?") << program.describe();
    EXPECT_EQ(screen.trimmed_line(2), "1       2") << program.describe();
    type_and_settle(program, "go\rexit\r");
    EXPECT_EQ(program.wait_for_exit(), 0) << program.describe();
  }
  {
    LaunchedProgram program({.size = {.lines = 1, .columns = 1}});
    ASSERT_TRUE(program.wait_until_idle()) << program.describe();
    EXPECT_NE(program.terminal_bytes().find("\x1b[1;24r"), std::string::npos) << program.describe();
    program.resize({.lines = 25, .columns = 80});
    ASSERT_TRUE(program.wait_until_idle()) << program.describe();
    EXPECT_EQ(program.screen().trimmed_line(4), "?") << program.describe();
    program.resize({.lines = 1, .columns = 30});
    ASSERT_TRUE(program.wait_until_idle()) << program.describe();
    program.resize({.lines = 25, .columns = 80});
    type_and_settle(program, "go\rexit\r");
    EXPECT_EQ(program.wait_for_exit(), 0) << program.describe();
    EXPECT_EQ(program.standard_error(), "");
  }
}

}  // namespace
}  // namespace zobrilla::e2e
