#include "console/shown_cells.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "console/recording_display.hpp"
#include "support/fake_display.hpp"

namespace zobrilla {
namespace {

using testing::FakeDisplay;

std::string row(const ShownCells& shown, int line) { return std::string(shown.codes(line, 1, shown.size().width)); }

// Every line, trailing blanks cut, trailing empty lines dropped, as FakeDisplay::lines.
std::vector<std::string> lines(const ShownCells& shown) {
  std::vector<std::string> all;
  for (int line = 1; line <= shown.size().height; ++line) {
    std::string text = row(shown, line);
    text.erase(text.find_last_not_of(' ') + 1);
    all.push_back(text);
  }
  while (!all.empty() && all.back().empty()) all.pop_back();
  return all;
}

// A display and the record of it, side by side.
struct Recorded {
  explicit Recorded(DisplaySize size) : display(size), recording(display, size) {}

  void expect_same_cells() const {
    for (int line = 1; line <= recording.shown().size().height; ++line) {
      ASSERT_EQ(row(recording.shown(), line), display.raw_line(line)) << "line " << line;
    }
  }

  FakeDisplay display;
  RecordingDisplay recording;
};

// Random operations of every kind, inside the display, on a small display where they
// overlap often: after each one the record holds what the display shows.
TEST(ShownCells, FollowsEveryOperationAsTheDisplayCarriesItOut) {
  const DisplaySize size{13, 6};
  Recorded r(size);
  std::mt19937 random(20240601);
  const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  for (int step = 0; step < 3000; ++step) {
    const int line = pick(1, size.height);
    const int column = pick(1, size.width);
    const int room = size.width - column + 1;
    switch (pick(0, 9)) {
      case 0:
        if (pick(0, 20) == 0) r.recording.blank_all();
        break;
      case 1:
      case 2:
        r.recording.blank_columns(line, column, pick(1, room));
        break;
      case 3:
        r.recording.scroll_text_area_up();
        break;
      default: {
        std::string codes;
        for (int i = pick(1, room); i > 0; --i) codes.push_back(static_cast<char>(pick(0, 3) == 0 ? ' ' : pick(1, 255)));
        r.recording.put_characters(line, column, codes);
      }
    }
    r.expect_same_cells();
  }
}

TEST(ShownCells, CutsWhatReachesPastTheDisplayAsTheDisplayDoes) {
  ShownCells shown({20, 5});
  shown.put_characters(2, 1, "kept");
  shown.put_characters(1, 18, "abcdef");
  shown.blank_columns(2, 3, 500);
  for (const auto& [line, column] : {std::pair{0, 1}, {6, 1}, {3, 0}, {3, 21}}) {
    shown.put_characters(line, column, "x");
    shown.blank_columns(line, column, 1);
  }
  EXPECT_EQ(lines(shown), (std::vector<std::string>{std::string(17, ' ') + "abc", "ke"}));
}

// Where each operation leaves the cursor, so that a repaint can put it back.
TEST(ShownCells, KeepsTheCursorWhereTheOperationsLeaveIt) {
  const struct {
    const char* name;
    void (*operation)(ShownCells&);
    ShownCursor cursor;
  } cases[] = {
      {"after the characters", [](ShownCells& s) { s.put_characters(2, 3, "abc"); }, {2, 6}},
      {"on the last column after a full line", [](ShownCells& s) { s.put_characters(2, 18, "abc"); }, {2, 20}},
      {"at the first blanked column", [](ShownCells& s) { s.blank_columns(3, 4, 5); }, {3, 4}},
      {"at the start of the last text line after a scroll", [](ShownCells& s) { s.scroll_text_area_up(); }, {4, 1}},
      {"where it was after a blank display", [](ShownCells& s) { s.blank_all(); }, {3, 7}},
      {"placed inside the display", [](ShownCells& s) { s.place_cursor(9, 0); }, {5, 1}},
      {"hidden", [](ShownCells& s) { s.hide_cursor(); }, {3, 7, false}},
      {"shown as a half block",
       [](ShownCells& s) {
         s.hide_cursor();
         s.show_cursor(CursorShape::lower_half_block);
       },
       {3, 7, true, CursorShape::lower_half_block}},
  };
  for (const auto& c : cases) {
    ShownCells shown({20, 5});
    shown.place_cursor(3, 7);
    c.operation(shown);
    EXPECT_EQ(shown.cursor(), c.cursor) << c.name;
  }
}

// A display of 10 x 6: "line 1" to "line 5" in the text area, the bottom line with keys,
// the cursor after "line N" on its line.
ShownCells numbered_lines(int cursor_line) {
  ShownCells shown({10, 6});
  for (int line = 1; line <= 5; ++line) shown.put_characters(line, 1, "line " + std::to_string(line));
  shown.put_characters(6, 1, "1       2");
  shown.place_cursor(cursor_line, 7);
  return shown;
}

TEST(ShownCells, AResizeKeepsTheCursorsLineAndTheOnesAboveItInView) {
  const struct {
    const char* name;
    int cursor_line;
    DisplaySize size;
    int dropped;
    std::vector<std::string> lines;
    ShownCursor cursor;
  } cases[] = {
      {"larger: everything stays, the bottom line left to its owner", 5, {30, 9}, 0,
       {"line 1", "line 2", "line 3", "line 4", "line 5"}, {5, 7}},
      {"shorter, cursor on the last line: lines drop off the top", 5, {10, 4}, 2,
       {"line 3", "line 4", "line 5"}, {3, 7}},
      {"shorter, cursor high up: lines below it drop off the bottom", 2, {10, 4}, 0,
       {"line 1", "line 2", "line 3"}, {2, 7}},
      {"narrower: lines are cut, not wrapped", 4, {4, 6}, 0, {"line", "line", "line", "line", "line"}, {4, 4}},
      {"to a single line: the smallest text area", 3, {10, 1}, 2, {"line 3"}, {1, 7}},
  };
  for (const auto& c : cases) {
    ShownCells shown = numbered_lines(c.cursor_line);
    EXPECT_EQ(shown.resize(c.size, c.cursor_line), c.dropped) << c.name;
    EXPECT_EQ(shown.size().width, c.size.width) << c.name;
    EXPECT_EQ(shown.size().height, std::max(c.size.height, 2)) << c.name;
    EXPECT_EQ(lines(shown), c.lines) << c.name;
    EXPECT_EQ(shown.cursor(), c.cursor) << c.name;
  }
}

TEST(ShownCells, AResizeLeavesNoOldCellBehindInTheNewColumnsAndLines) {
  ShownCells shown = numbered_lines(5);
  shown.resize({4, 4}, 5);
  shown.resize({10, 8}, 3);
  EXPECT_EQ(lines(shown), (std::vector<std::string>{"line", "line", "line"}));
  for (int line = 1; line <= 8; ++line) {
    for (int column = 5; column <= 10; ++column) EXPECT_TRUE(shown.blank(line, column)) << line << "," << column;
  }
}

}  // namespace
}  // namespace zobrilla
