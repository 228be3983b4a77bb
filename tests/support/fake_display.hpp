/*
 * Keeps a display as a grid of characters in memory: the calls of Display change the grid, the
 * recorded cursor and a few counters, and a test reads the result back through line_text, lines or
 * raw_line. Lines and columns count from 1 but the grid's indexes from 0, so cell and the readers
 * subtract one. Writing characters leaves the recorded cursor where it is; place_cursor and
 * give_back move it.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/display.hpp"

namespace zobrilla::testing {

// An in-memory display grid: what a person would see, cell by cell.
class FakeDisplay final : public Display {
 public:
  explicit FakeDisplay(DisplaySize size = {}) : size_(size), cells_(size.height, std::string(size.width, ' ')) {}

  void blank_all() override {
    for (auto& line : cells_) line.assign(size_.width, ' ');
    ++blank_all_count;
  }
  void blank_columns(int line, int first_column, int count) override {
    // Columns past the right edge are skipped, so a count may overshoot the width.
    for (int column = first_column; column < first_column + count && column <= size_.width; ++column) cell(line, column) = ' ';
  }
  void put_characters(int line, int column, std::string_view codes) override {
    // Nothing is clipped or wrapped here: a character past the last column makes cell throw
    // std::out_of_range.
    for (const char code : codes) cell(line, column++) = code;
  }
  void scroll_text_area_up() override {
    cells_.erase(cells_.begin());
    cells_.insert(cells_.begin() + (size_.height - 2), std::string(size_.width, ' '));
    ++scroll_count;
  }
  void scroll_text_area_down() override {
    cells_.erase(cells_.begin() + (size_.height - 2));
    cells_.insert(cells_.begin(), std::string(size_.width, ' '));
  }
  void place_cursor(int line, int column) override {
    cursor_line = line;
    cursor_column = column;
  }
  void show_cursor(CursorShape shape) override {
    cursor_visible = true;
    cursor_shape = shape;
  }
  void hide_cursor() override { cursor_visible = false; }
  void flush() override { ++flush_count; }
  void give_back(int line, int column) override {
    given_back = true;
    place_cursor(line, column);
    cursor_visible = true;
    cursor_shape = CursorShape::underline;
  }
  // What the terminal showed is lost: every cell shows a mark until it is written again.
  void start_afresh(DisplaySize size) override {
    size_ = size;
    // The mark is no blank, so line_text does not trim it and cells not yet repainted show up in a
    // comparison.
    cells_.assign(static_cast<std::size_t>(size.height), std::string(static_cast<std::size_t>(size.width), lost_cell));
    cursor_visible = true;
    ++start_afresh_count;
  }
  static constexpr char lost_cell = '#';

  // Line `line` (from 1) with its trailing blanks removed.
  std::string line_text(int line) const {
    std::string text = cells_.at(static_cast<std::size_t>(line - 1));
    // On an all-blank line the search gives npos, and adding 1 wraps it to 0, so the whole text is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  // Every line, trailing blanks removed, trailing empty lines dropped.
  std::vector<std::string> lines() const {
    std::vector<std::string> all;
    for (int line = 1; line <= size_.height; ++line) all.push_back(line_text(line));
    while (!all.empty() && all.back().empty()) all.pop_back();
    return all;
  }
  const std::string& raw_line(int line) const { return cells_.at(static_cast<std::size_t>(line - 1)); }

  int cursor_line = 1;
  int cursor_column = 1;
  bool cursor_visible = true;
  CursorShape cursor_shape = CursorShape::underline;
  bool given_back = false;
  int scroll_count = 0;
  int blank_all_count = 0;
  int flush_count = 0;
  int start_afresh_count = 0;

 private:
  char& cell(int line, int column) {
    return cells_.at(static_cast<std::size_t>(line - 1)).at(static_cast<std::size_t>(column - 1));
  }

  DisplaySize size_;
  std::vector<std::string> cells_;
};

}  // namespace zobrilla::testing
