// The program on screens that are not xterm: a VT100, which knows no erase of a few cells;
// Emacs's terminal, which takes xterm's restore of modes for a reset of the scrolling region;
// a dumb terminal or a log, which drops every sequence; and what a key costs on a slow link.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/harness/escaped.hpp"
#include "e2e/harness/launched_program.hpp"

namespace zobrilla::e2e {
namespace {

const std::string go_prompt = "Type `go' to begin the generator.";
const std::string restore_alt_key_modes = "\x1b[?1036;1039r";

// The control sequences in `bytes` (CSI and other Esc sequences), each whole.
std::vector<std::string> control_sequences(const std::string& bytes) {
  std::vector<std::string> found;
  for (std::size_t at = bytes.find('\x1b'); at != std::string::npos && at + 1 < bytes.size();
       at = bytes.find('\x1b', at + 1)) {
    std::size_t end = at + 1;
    if (bytes[end] == '[') {
      ++end;
      while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7e)) ++end;
    }
    found.push_back(bytes.substr(at, end - at + 1));
  }
  return found;
}

// VT100's own sequences, and those that a terminal without them ignores: the cursor's
// visibility and shape, the autowrap, and xterm's Alt-key modes with their save and restore.
bool known_to_every_terminal(const std::string& sequence) {
  if (sequence == "\x1b" "7" || sequence == "\x1b" "8") return true;  // DECSC, DECRC
  if (sequence.size() < 3 || sequence[1] != '[') return false;
  const char final_byte = sequence.back();
  const std::string parameters = sequence.substr(2, sequence.size() - 3);
  if (std::string("HABCDKJrm").find(final_byte) != std::string::npos) {
    return parameters.find_first_not_of("0123456789;") == std::string::npos || parameters == "?1036;1039";
  }
  if (final_byte == 'h' || final_byte == 'l') return parameters == "?25" || parameters == "?7" || parameters == "?1036;1039";
  if (final_byte == 's') return parameters == "?1036;1039";
  if (final_byte == 'q') return parameters.size() == 2 && parameters[1] == ' ';
  return false;
}

// What Emacs's M-x shell shows, which drops every CSI sequence and shows any other escape, or
// a log read as plain text: the text and the line feeds, a carriage return being no more
// than a return.
std::string plain_text(const std::string& bytes) {
  std::string text;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const char byte = bytes[at];
    if (byte == '\x1b') {
      if (at + 1 < bytes.size() && bytes[at + 1] == '[') {
        at += 2;
        while (at < bytes.size() && (bytes[at] < 0x40 || bytes[at] > 0x7e)) ++at;
      } else {
        text += "^[";  // what Emacs's M-x shell shows of an escape that is not a CSI sequence
      }
    } else if (byte == '\n' || static_cast<unsigned char>(byte) >= 32) {
      text.push_back(byte);
    }
  }
  return text;
}

// The bytes as Emacs's term.el reads them: xterm's restore of modes is a reset of the
// scrolling region, which homes the cursor.
std::string as_emacs_reads_it(std::string bytes) {
  for (auto at = bytes.find(restore_alt_key_modes); at != std::string::npos; at = bytes.find(restore_alt_key_modes, at)) {
    bytes.replace(at, restore_alt_key_modes.size(), "\x1b[r");
  }
  return bytes;
}

void wait_for_prompt(LaunchedProgram& program) {
  ASSERT_TRUE(program.wait_for_text(go_prompt)) << program.describe();
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
}

// Keys typed one after another, each taken before the next (a lone Esc waits for its time).
void type_each(LaunchedProgram& program, const std::vector<std::string>& keys) {
  for (const auto& key : keys) {
    program.type(key);
    ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  }
}

std::string letters(std::size_t count) {
  std::string text;
  for (std::size_t index = 0; index < count; ++index) text.push_back(static_cast<char>('a' + index % 26));
  return text;
}

// Two edits of an answer that wraps, which left the old text standing where the erase of a
// few cells is unknown.  Every sequence the run writes is one that every terminal knows.
TEST(PlainTerminals, EditsOfAWrappedAnswerUseOnlySequencesEveryTerminalKnows) {
  const struct {
    const char* name;
    std::vector<std::string> keys;
  } cases[] = {
      {"120 characters, Ctrl+U, xyz", {letters(120), "\x15", "xyz"}},
      {"100 characters, Home, Del Del, End, BS BS, Ctrl+E, Esc, abc",
       {letters(100), "\x1b[H", "\x1b[3~", "\x1b[3~", "\x1b[F", "\x7f", "\x7f", "\x05", "\x1b", "abc"}},
  };
  for (const auto& c : cases) {
    LaunchedProgram program;
    wait_for_prompt(program);
    type_each(program, c.keys);
    const EmulatedScreen& screen = program.screen();
    EXPECT_EQ(screen.trimmed_line(4), "? " + c.keys.back()) << c.name << program.describe();
    EXPECT_EQ(screen.trimmed_line(5), "") << c.name << program.describe();
    EXPECT_EQ(screen.cursor_line(), 4) << c.name;
    EXPECT_EQ(screen.cursor_column(), 6) << c.name;
    // The same bytes on a VT100, where an erase of a few cells would be ignored: none is sent.
    for (const auto& sequence : control_sequences(program.terminal_bytes())) {
      EXPECT_TRUE(known_to_every_terminal(sequence)) << c.name << ": " << escaped(sequence);
    }
  }
}

// The middle of an answer edited on a small window, the function-key line switched on and
// off, a resize and the end: still nothing but sequences every terminal knows.
TEST(PlainTerminals, AWholeRunUsesOnlySequencesEveryTerminalKnows) {
  LaunchedProgram program({.size = {.lines = 8, .columns = 40}});
  wait_for_prompt(program);
  type_each(program, {letters(70), "\x1b[D", "\x1b[D", "\x12", "12", "\x1b[1;5D", "\x7f", "\x14", "\x1b[3~", "\x14"});
  program.resize({.lines = 10, .columns = 50});
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  type_each(program, {"\x05", "\x1b[H", "\x05", "go\r"});
  ASSERT_TRUE(program.wait_for_text("Type `restart'")) << program.describe();
  program.type("exit\r");
  ASSERT_EQ(program.wait_for_exit(), 0) << program.describe();
  for (const auto& sequence : control_sequences(program.terminal_bytes())) {
    EXPECT_TRUE(known_to_every_terminal(sequence)) << escaped(sequence);
  }
}

// With every sequence dropped, each line of the dialogue stands on a line of its own, and the
// run ends at the start of a line, where the shell's prompt then starts.
TEST(PlainTerminals, EveryLineOfTheDialogueStandsOnALineOfItsOwnWithTheSequencesDropped) {
  LaunchedProgram program;
  wait_for_prompt(program);
  type_each(program, {"hi\r", "go, now\r", "go\r"});
  ASSERT_TRUE(program.wait_for_text("Type `restart'")) << program.describe();
  program.type("exit\r");
  ASSERT_EQ(program.wait_for_exit(), 0) << program.describe();
  EXPECT_EQ(plain_text(program.terminal_bytes()),
            "Welcome to the Zobrilla.\n"
            "\n" +
                go_prompt + "\n? hi\n" + go_prompt + "\n? go, now\n\nRedo from start\n? go\n" +
                "Your traits are:\n"
                "\n"
                "depressed\n"
                "artsy\n"
                "enthusiastic\n"
                "\n"
                "I hope you liked the program!\n"
                "Type `restart' to restart, `exit' to exit.\n"
                "? exit\n")
      << escaped(program.terminal_bytes());
}

// A line that fills the window's width exactly is ended too, where the terminal holds its
// own wrap: on 33 columns the go prompt fills its line.
TEST(PlainTerminals, ALineAsWideAsTheWindowIsEndedToo) {
  LaunchedProgram program({.size = {.lines = 25, .columns = 33}});
  wait_for_prompt(program);
  type_each(program, {"hi\r"});
  ASSERT_TRUE(program.wait_for_text("? hi")) << program.describe();
  EXPECT_EQ(plain_text(program.terminal_bytes()), "Welcome to the Zobrilla.\n\n" + go_prompt + "\n? hi\n" + go_prompt + "\n? ")
      << escaped(program.terminal_bytes());
}

// Emacs's terminal takes xterm's restore of the Alt-key modes for a reset of the scrolling
// region, which homes the cursor: it comes before the last placement of the cursor, so that
// the shell's prompt starts below the last line there too.
TEST(PlainTerminals, TheEndLeavesTheCursorBelowTheLastLineWhereTheRestoreOfModesHomesIt) {
  LaunchedProgram program;
  wait_for_prompt(program);
  program.type("go\r");
  ASSERT_TRUE(program.wait_for_text("Type `restart'")) << program.describe();
  program.type("exit\r");
  ASSERT_EQ(program.wait_for_exit(), 0) << program.describe();
  EmulatedScreen emacs({.lines = 25, .columns = 80}, [](std::string_view) {});
  emacs.feed(as_emacs_reads_it(program.terminal_bytes()));
  EXPECT_EQ(emacs.trimmed_line(9), "? exit") << emacs.framed();
  EXPECT_EQ(emacs.cursor_line(), 10) << escaped(program.terminal_bytes());
  EXPECT_EQ(emacs.cursor_column(), 1);
}

// A key that changes one cell costs a handful of bytes, wherever the cell is in a long
// answer: the writer sends the difference, not the rest of the line.
TEST(PlainTerminals, AKeyThatChangesOneCellCostsAtMostEightBytes) {
  const struct {
    const char* name;
    std::vector<std::string> before;
    std::string key;
  } cases[] = {
      {"the first of 200 characters overwritten", {letters(200), "\x1b[H"}, "y"},
      {"a character typed at the end", {letters(200)}, "y"},
      {"Backspace at the end", {letters(200)}, "\x7f"},
      {"Del on the last character", {letters(200), "\x1b[D"}, "\x1b[3~"},
      {"Ctrl+E on the last character", {letters(200), "\x1b[D"}, "\x05"},
      {"Backspace back over a line's end", {letters(79)}, "\x7f"},
  };
  for (const auto& c : cases) {
    LaunchedProgram program;
    wait_for_prompt(program);
    type_each(program, c.before);
    const std::size_t before = program.terminal_bytes().size();
    type_each(program, {c.key});
    const std::string bytes = program.terminal_bytes().substr(before);
    EXPECT_LE(bytes.size(), 8U) << c.name << ": " << escaped(bytes);
  }
}

}  // namespace
}  // namespace zobrilla::e2e
