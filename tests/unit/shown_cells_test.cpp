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
  explicit Recorded(DisplaySize size)
      : display(size), state{.width = size.width, .height = size.height}, recording(display, size, state) {}

  // What the display is sent at a flush.
  void expect_same_cells() {
    recording.flush();
    for (int line = 1; line <= recording.shown().size().height; ++line) {
      ASSERT_EQ(row(recording.shown(), line), display.raw_line(line)) << "line " << line;
    }
  }

  FakeDisplay display;
  ScreenState state;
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
        if (pick(0, 3) == 0) {
          r.recording.scroll_text_area_down();
        } else {
          r.recording.scroll_text_area_up();
        }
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

// A display of 10 x 6: "line 1" to "line 5" in the text area, the bottom line with keys.
ShownCells numbered_lines() {
  ShownCells shown({10, 6});
  for (int line = 1; line <= 5; ++line) shown.put_characters(line, 1, "line " + std::to_string(line));
  shown.put_characters(6, 1, "1       2");
  return shown;
}

TEST(ShownCells, AResizeKeepsTheLowestKeptLineAndTheOnesAboveItInView) {
  const struct {
    const char* name;
    int lowest_kept_line;
    DisplaySize size;
    int dropped;
    std::vector<std::string> lines;
  } cases[] = {
      {"larger: everything stays, the bottom line left to its owner", 5, {30, 9}, 0,
       {"line 1", "line 2", "line 3", "line 4", "line 5"}},
      {"shorter, kept line the last: lines go over the top", 5, {10, 4}, 2, {"line 3", "line 4", "line 5"}},
      {"shorter, kept line high up: lines below it go", 2, {10, 4}, 0, {"line 1", "line 2", "line 3"}},
      {"narrower: lines are cut, not wrapped", 4, {4, 6}, 0, {"line", "line", "line", "line", "line"}},
      {"to a single line: the smallest text area", 3, {10, 1}, 2, {"line 3"}},
  };
  for (const auto& c : cases) {
    ShownCells shown = numbered_lines();
    EXPECT_EQ(shown.resize(c.size, c.lowest_kept_line), c.dropped) << c.name;
    EXPECT_EQ(shown.size().width, c.size.width) << c.name;
    EXPECT_EQ(shown.size().height, std::max(c.size.height, 2)) << c.name;
    EXPECT_EQ(lines(shown), c.lines) << c.name;
  }
}

// What a smaller window cut off comes back when it grows: the lines gone over the top, and
// the cells beyond the width; a grow back to the first size shows what that size showed.
TEST(ShownCells, AGrowShowsAgainWhatAShrinkCut) {
  const std::vector<std::string> first_screen = {"line 1", "line 2", "line 3", "line 4", "line 5"};
  const struct {
    const char* name;
    std::vector<std::pair<DisplaySize, int>> resizes;  // each size with its lowest kept line
    int dropped_in_all;
    std::vector<std::string> lines;
  } cases[] = {
      {"shorter and narrower, then back", {{{4, 3}, 5}, {{10, 6}, 2}}, 0, first_screen},
      {"by way of a taller one", {{{4, 3}, 5}, {{10, 8}, 2}, {{10, 6}, 5}}, 0, first_screen},
      {"part of the way back", {{{4, 3}, 5}, {{8, 5}, 2}}, 1, {"line 2", "line 3", "line 4", "line 5"}},
      {"shorter, then taller than before: blank lines below", {{{10, 3}, 5}, {{12, 8}, 2}}, 0, first_screen},
      {"one column, then wide again", {{{1, 6}, 5}, {{10, 6}, 5}}, 0, first_screen},
  };
  for (const auto& c : cases) {
    ShownCells shown = numbered_lines();
    int dropped = 0;
    for (const auto& [size, lowest] : c.resizes) dropped += shown.resize(size, lowest).value_or(99);
    EXPECT_EQ(dropped, c.dropped_in_all) << c.name;
    EXPECT_EQ(lines(shown), c.lines) << c.name;
  }
}

// What a smaller window keeps goes with what happens to it: lines scrolled over the top
// come back on a grow, while an erase to the end of a line and a blank display keep nothing
// beyond themselves.
TEST(ShownCells, WhatIsKeptBeyondTheDisplayFollowsItsOperations) {
  const struct {
    const char* name;
    void (*on_the_small_display)(ShownCells&);
    std::vector<std::string> grown_back;
  } cases[] = {
      {"nothing", [](ShownCells&) {}, {"line 1", "line 2", "line 3", "line 4", "line 5"}},
      {"a scroll", [](ShownCells& s) { s.scroll_text_area_up(); }, {"line 2", "line 3", "line 4", "line 5"}},
      {"a scroll and a scroll back", [](ShownCells& s) { s.scroll_text_area_up(), s.scroll_text_area_down(); },
       {"line 2", "line 3", "line 4", "line 5"}},
      {"a scroll back from the top", [](ShownCells& s) { s.scroll_text_area_down(); },
       {"line 1", "line 2", "line 3", "line 4"}},
      {"an erase to the line's end", [](ShownCells& s) { s.blank_columns(2, 3, 2); },
       {"line 1", "line 2", "line 3", "li", "line 5"}},
      {"an erase short of the line's end", [](ShownCells& s) { s.blank_columns(2, 2, 2); },
       {"line 1", "line 2", "line 3", "l  e 4", "line 5"}},
      {"characters written", [](ShownCells& s) { s.put_characters(3, 1, "LI"); },
       {"line 1", "line 2", "line 3", "line 4", "LIne 5"}},
      {"a blank display", [](ShownCells& s) { s.blank_all(); }, {}},
  };
  for (const auto& c : cases) {
    ShownCells shown = numbered_lines();
    ASSERT_EQ(shown.resize({4, 4}, 5), 2) << c.name;  // "line 3" to "line 5", cut at 4
    c.on_the_small_display(shown);
    shown.resize({10, 6}, 3);
    EXPECT_EQ(lines(shown), c.grown_back) << c.name;
  }
}

// However large a size a terminal claims, the cells kept stay within the largest display.
TEST(ShownCells, KeepsNoMoreThanTheLargestDisplay) {
  ShownCells shown({65535, 65535});
  ASSERT_TRUE(shown.has_room());
  EXPECT_EQ(shown.size().width, largest_display.width);
  EXPECT_EQ(shown.size().height, largest_display.height);
  ShownCells grown({80, 25});
  ASSERT_TRUE(grown.resize({65535, 65535}, 1));
  grown.resize({30, 4}, 1);
  EXPECT_EQ(grown.kept_size().width, largest_display.width);
  EXPECT_EQ(grown.kept_size().height, largest_display.height);
}

}  // namespace
}  // namespace zobrilla
