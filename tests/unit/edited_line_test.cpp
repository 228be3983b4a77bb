/*
 * Checks the line model of the editor without a display: characters are gathered and put in, key
 * actions act on the result, and text, editing position, insert mode and the returned LineChange
 * are compared. A helper brings a fresh line to a wanted state through the same calls. One table
 * then runs a single key per row, while the tests after it cover what takes several steps: groups
 * of gathered characters, the limit of 255 and the adding up of changes.
 */
#include "console/edited_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zobrilla {
namespace {

// A line typed into the model: each character gathered and put in at once, as on a
// terminal with ordinary typing.
EditedLine typed(const std::string& text, std::size_t position, bool insert_mode = false) {
  // Putting in after every character keeps each group at one, so the limit of 16 gathered
  // characters never comes into play here. The position ends up behind the text and is then walked
  // back; a position greater than the length leaves it at the end.
  EditedLine line;
  for (const char c : text) {
    line.gather(static_cast<std::uint8_t>(c));
    line.put_in_gathered();
  }
  while (line.position() > position) line.act(KeyAction::move_left);
  // This has to come after the moves: a move to the left turns insert mode off, as the row "left"
  // shows. The key is a switch, so it counts on the mode being off at this point.
  if (insert_mode) line.act(KeyAction::switch_insert_mode);
  return line;
}

// Stands in a LineChange where no part of the text needs redrawing, so that a bell alone can be
// written as {unchanged, true}.
constexpr std::size_t unchanged = LineChange::unchanged;

// The rows are filled by position, so the order of the members must stay as the table has it: the
// state before, the key, the state after, the change.
struct KeyRow {
  const char* name;
  std::string text;
  std::size_t position;
  bool insert_mode;
  KeyAction key;
  std::string text_after;
  std::size_t position_after;
  bool insert_mode_after;
  // The first position to redraw from, then whether the bell rings. "tab after three" puts blanks
  // in from position 3 and gives {3}; {} means neither a redraw nor a bell.
  LineChange change;
};

// text "abc def": word characters around a blank; | marks the editing position in names.
const std::vector<KeyRow> key_rows = {
    {"backspace after the start", "go", 2, true, KeyAction::delete_back, "g", 1, true, {1}},
    {"backspace at the start of a text", "go", 0, false, KeyAction::delete_back, "o", 0, false, {0}},
    {"backspace at the start of an empty text", "", 0, false, KeyAction::delete_back, "", 0, false, {}},
    {"del in the middle", "abc", 1, true, KeyAction::delete_at_position, "ac", 1, true, {1}},
    {"del at the end", "abc", 3, false, KeyAction::delete_at_position, "abc", 3, false, {}},
    {"left", "abc", 2, true, KeyAction::move_left, "abc", 1, false, {}},
    {"left at the start", "abc", 0, true, KeyAction::move_left, "abc", 0, false, {}},
    {"right", "abc", 1, true, KeyAction::move_right, "abc", 2, false, {}},
    {"right at the end puts in a blank", "go", 2, true, KeyAction::move_right, "go ", 3, false, {2}},
    {"home", "abc", 2, true, KeyAction::move_home, "abc", 0, false, {}},
    {"end", "abc", 1, true, KeyAction::move_end, "abc", 3, false, {}},
    {"word left from inside a word", "abc def", 6, true, KeyAction::word_left, "abc def", 4, false, {}},
    {"word left over the blank", "abc def", 4, false, KeyAction::word_left, "abc def", 0, false, {}},
    {"word left over punctuation", "a1,.;b", 6, false, KeyAction::word_left, "a1,.;b", 5, false, {}},
    {"word left from after punctuation", "a1,.;b", 5, false, KeyAction::word_left, "a1,.;b", 0, false, {}},
    {"word left at the start", "abc", 0, true, KeyAction::word_left, "abc", 0, false, {}},
    {"word right", "abc def", 1, true, KeyAction::word_right, "abc def", 4, false, {}},
    {"word right with no word after", "abc  ..", 0, false, KeyAction::word_right, "abc  ..", 7, false, {}},
    {"word right at the end", "abc", 3, false, KeyAction::word_right, "abc", 3, false, {}},
    {"escape erases everything", "abc def", 3, true, KeyAction::erase_line, "", 0, false, {0}},
    {"escape on an empty text", "", 0, true, KeyAction::erase_line, "", 0, false, {}},
    {"ctrl+end erases to the end", "abc def", 3, true, KeyAction::erase_to_end, "abc", 3, false, {3}},
    {"ctrl+end at the end", "abc", 3, true, KeyAction::erase_to_end, "abc", 3, false, {}},
    {"ins switches on", "abc", 1, false, KeyAction::switch_insert_mode, "abc", 1, true, {}},
    {"ins switches off", "abc", 1, true, KeyAction::switch_insert_mode, "abc", 1, false, {}},
    {"tab at the start", "", 0, false, KeyAction::tab, "        ", 8, false, {0}},
    {"tab after three", "abc", 3, true, KeyAction::tab, "abc     ", 8, true, {3}},
    {"tab overwrites", "abcdefghij", 2, false, KeyAction::tab, "ab      ij", 8, false, {2}},
    {"tab inserts", "abcdefghij", 2, true, KeyAction::tab, "ab      cdefghij", 8, true, {2}},
    {"tab at a tab stop", "abcdefgh", 8, false, KeyAction::tab, "abcdefgh        ", 16, false, {8}},
    {"ctrl+j does nothing but insert mode off", "abc", 1, true, KeyAction::insert_mode_off, "abc", 1, false, {}},
    {"a bell key", "abc", 1, true, KeyAction::ring_bell, "abc", 1, true, {unchanged, true}},
    {"a key without meaning", "abc", 1, true, KeyAction::nothing, "abc", 1, true, {}},
};

// Every row starts from a new line, so rows may be added or moved freely. The checks go on after a
// failure and print the row's name.
TEST(EditedLine, EachKeyActsAsTheKeyTableSays) {
  for (const KeyRow& row : key_rows) {
    EditedLine line = typed(row.text, row.position, row.insert_mode);
    const LineChange change = line.act(row.key);
    EXPECT_EQ(line.text(), row.text_after) << row.name;
    EXPECT_EQ(line.position(), row.position_after) << row.name;
    EXPECT_EQ(line.insert_mode(), row.insert_mode_after) << row.name;
    EXPECT_EQ(change, row.change) << row.name;
  }
}

TEST(EditedLine, StartsEmptyInOverwriteModeSoTypingOverGoGivesXo) {
  EditedLine line = typed("go", 0);
  EXPECT_FALSE(line.insert_mode());
  // Gathering leaves the text as it is; x replaces g when the group is put in, which is why the
  // change from 0 is expected of that call.
  line.gather('x');
  EXPECT_EQ(line.put_in_gathered(), (LineChange{0}));
  EXPECT_EQ(line.text(), "xo");
  EXPECT_EQ(line.position(), 1u);
}

// In insert mode the group bc goes in before d and moves the position from 1 to 3. In overwrite
// mode xyz begins on the d: x replaces it, and y and z lengthen the text.
TEST(EditedLine, InsertModeMakesRoomAndOverwriteRunsPastTheEnd) {
  EditedLine inserting = typed("ad", 1, true);
  for (const char c : std::string("bc")) inserting.gather(static_cast<std::uint8_t>(c));
  inserting.put_in_gathered();
  EXPECT_EQ(inserting.text(), "abcd");
  EXPECT_EQ(inserting.position(), 3u);

  EditedLine overwriting = typed("ad", 1);
  for (const char c : std::string("xyz")) overwriting.gather(static_cast<std::uint8_t>(c));
  overwriting.put_in_gathered();
  EXPECT_EQ(overwriting.text(), "axyz");
}

// The seventeenth call returns the change of the sixteen before it, put in from position 0. Its
// own character begins the next group and is not in the text yet.
TEST(EditedLine, GathersSixteenAndPutsThemInWhenTheSeventeenthArrives) {
  EditedLine line;
  for (int i = 0; i < 16; ++i) EXPECT_EQ(line.gather('a'), LineChange{}) << i;
  EXPECT_TRUE(line.text().empty());
  EXPECT_EQ(line.gather('b'), (LineChange{0}));
  EXPECT_EQ(line.text(), std::string(16, 'a'));
  EXPECT_EQ(line.gathered(), "b");
}

TEST(EditedLine, The256thCharacterIsRefusedWithOneBell) {
  EditedLine line = typed(std::string(255, 'a'), 255);
  line.gather('b');
  // A refused group is dropped, not kept for another try; otherwise the same b would ring again at
  // the next put-in.
  EXPECT_EQ(line.put_in_gathered(), (LineChange{unchanged, true}));
  EXPECT_EQ(line.text().size(), 255u);
  EXPECT_TRUE(line.gathered().empty());
  // Overwriting inside a full text still works; inserting does not.
  line.act(KeyAction::move_home);
  // At position 0 the b replaces an a, so the length stays 255. The c after it is inserted and
  // would make 256, which is refused even though the position is inside the text.
  line.gather('b');
  EXPECT_EQ(line.put_in_gathered(), (LineChange{0}));
  line.act(KeyAction::switch_insert_mode);
  line.gather('c');
  EXPECT_EQ(line.put_in_gathered(), (LineChange{unchanged, true}));
  EXPECT_EQ(line.text(), "b" + std::string(254, 'a'));
}

// The six would make 256, so not even the five that fit go in.
TEST(EditedLine, AGroupThatWouldRunPastTheLimitIsRefusedWhole) {
  EditedLine line = typed(std::string(250, 'a'), 250);
  for (int i = 0; i < 6; ++i) line.gather('b');
  EXPECT_EQ(line.put_in_gathered(), (LineChange{unchanged, true}));
  EXPECT_EQ(line.text(), std::string(250, 'a'));
  // Tab's blanks go in as one group too: 6 would be needed, 5 are left.
  EXPECT_EQ(line.act(KeyAction::tab), (LineChange{unchanged, true}));
  EXPECT_EQ(line.text().size(), 250u);
  // Five fill the text exactly to 255. Moving right at the end puts in a blank, as the key rows
  // show, so here it is refused like a typed character and the position stays.
  for (int i = 0; i < 5; ++i) line.gather('c');
  EXPECT_EQ(line.put_in_gathered(), (LineChange{250}));
  EXPECT_EQ(line.text().size(), 255u);
  EXPECT_EQ(line.act(KeyAction::move_right), (LineChange{unchanged, true}));
  EXPECT_EQ(line.position(), 255u);
}

// Adding keeps the smaller start, 2 out of 5 and 2. A change that redraws nothing must not disturb
// that start, yet its bell is kept.
TEST(EditedLine, ChangesShownTogetherRedrawFromTheFirst) {
  LineChange change{5};
  change += LineChange{2};
  change += LineChange{unchanged, true};
  EXPECT_EQ(change, (LineChange{2, true}));
}

}  // namespace
}  // namespace zobrilla
