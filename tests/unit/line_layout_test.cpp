/*
 * Checks the arithmetic that places a text, starting after a prompt and wrapping at the display's
 * width, on lines and columns. Positions count from 0, lines and columns from 1, and a first line
 * of 0 or less has gone over the top. Each test runs a table of layouts.
 */
#include "console/line_layout.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace zobrilla {

// Googletest finds this through the namespace of Cell, so it must stay outside the unnamed
// namespace below.
void PrintTo(const Cell& cell, std::ostream* out) { *out << "line " << cell.line << ", column " << cell.column; }

namespace {

// Two columns go to the prompt, so the first line holds positions 0 to 77.
constexpr LineLayout after_prompt{.width = 80, .last_text_line = 24, .first_line = 1, .start_column = 3};

TEST(LineLayout, PlacesEachPositionAndWritesAfterAFullLineOnThatLine) {
  struct Case {
    const char* what;
    LineLayout layout;
    std::size_t position;
    Cell cell;
    Cell writing_place;
  };
  const std::vector<Case> cases = {
      {"the first character", after_prompt, 0, {1, 3}, {1, 3}},
      {"the last column", after_prompt, 77, {1, 80}, {1, 80}},
      {"past a full line", after_prompt, 78, {2, 1}, {1, 81}},
      {"on the second line", after_prompt, 79, {2, 2}, {2, 2}},
      {"past two full lines", after_prompt, 158, {3, 1}, {2, 81}},
      {"a start in column 1", {80, 24, 5, 1}, 0, {5, 1}, {5, 1}},
      {"a start after a full line", {80, 24, 5, 81}, 0, {6, 1}, {5, 81}},
      {"a first line gone over the top", {80, 24, -1, 3}, 160, {1, 3}, {1, 3}},
      {"a narrow display", {20, 4, 3, 3}, 18, {4, 1}, {3, 21}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.layout.cell_of(c.position), c.cell) << c.what;
    EXPECT_EQ(c.layout.writing_place(c.position), c.writing_place) << c.what;
  }
}

TEST(LineLayout, KnowsWhichPositionsTheTextAreaShows) {
  struct Case {
    const char* what;
    LineLayout layout;
    std::size_t first_visible;
    std::size_t visible_end;
  };
  // The visible end is one past the last position shown. With first line -1, lines -1 to 24 make
  // 26 lines, less the prompt's two columns.
  const std::vector<Case> cases = {
      {"all of it from line 1", after_prompt, 0, 24 * 80 - 2},
      {"from the last line", {80, 24, 24, 3}, 0, 78},
      {"two lines over the top", {80, 24, -1, 3}, 2 * 80 - 2, 26 * 80 - 2},
      {"the prompt's line alone over the top", {80, 24, 0, 70}, 80 - 69, 25 * 80 - 69},
      {"below the text area", {80, 24, 30, 3}, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.layout.first_visible_position(), c.first_visible) << c.what;
    EXPECT_EQ(c.layout.visible_end(), c.visible_end) << c.what;
  }
}

TEST(LineLayout, TheEndOfATextIsBelowTheTextAreaOnlyPastItsLastColumn) {
  struct Case {
    LineLayout layout;
    std::size_t length;
    bool shows_end;
  };
  // In the last case lines -3 to 4 hold 8 * 20 - 2 = 158 positions, so a length of 160 runs below.
  const std::vector<Case> cases = {
      {after_prompt, 0, true},
      {{80, 24, 24, 3}, 78, true},   // the last line full: the cursor stays on it
      {{80, 24, 24, 3}, 79, false},  // one more runs below the text area
      {{80, 24, -3, 3}, 10, true},   // ends above it: nothing of it below
      {{20, 4, -3, 3}, 8 * 20, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.layout.shows_end_of(c.length), c.shows_end) << "first line " << c.layout.first_line << ", length " << c.length;
  }
}

}  // namespace
}  // namespace zobrilla
