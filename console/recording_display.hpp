#pragma once
#include <optional>

#include "console/repaint.hpp"
#include "console/shown_cells.hpp"
#include "platform/display.hpp"

namespace zobrilla {

// A display that remembers what it shows: every operation goes on to the terminal's
// display as it is, and the cells it leaves are kept, so that the whole display can be
// written again at any time.  Only a display that shows something needs it: without one
// (both standard streams redirected) nothing is kept.
class RecordingDisplay final : public Display {
 public:
  RecordingDisplay(Display& terminal, DisplaySize size) : terminal_(terminal), shown_(size) {}
  // False when there was no memory for the cells.
  bool has_room() const { return shown_.has_room(); }

  void blank_all() override {
    shown_.blank_all();
    if (!held_) terminal_.blank_all();
  }
  void blank_columns(int line, int first_column, int count) override {
    shown_.blank_columns(line, first_column, count);
    if (!held_) terminal_.blank_columns(line, first_column, count);
  }
  void put_characters(int line, int column, std::string_view codes) override {
    shown_.put_characters(line, column, codes);
    if (!held_) terminal_.put_characters(line, column, codes);
  }
  void scroll_text_area_up() override {
    shown_.scroll_text_area_up();
    if (!held_) terminal_.scroll_text_area_up();
  }
  void place_cursor(int line, int column) override {
    shown_.place_cursor(line, column);
    if (!held_) terminal_.place_cursor(line, column);
  }
  void show_cursor(CursorShape shape) override {
    shown_.show_cursor(shape);
    if (!held_) terminal_.show_cursor(shape);
  }
  void hide_cursor() override {
    shown_.hide_cursor();
    if (!held_) terminal_.hide_cursor();
  }
  void flush() override { terminal_.flush(); }
  void give_back(int line, int column) override { terminal_.give_back(line, column); }
  void start_afresh(DisplaySize size) override { terminal_.start_afresh(size); }

  const ShownCells& shown() const { return shown_; }

  // The terminal's content is lost: from here on the operations change only what is kept,
  // until repaint writes it all.
  void hold() { held_ = true; }
  // See ShownCells::resize; nothing is written.
  std::optional<int> resize(DisplaySize size, int lowest_kept_line) { return shown_.resize(size, lowest_kept_line); }
  // The terminal set up afresh at the size kept, and the whole display written on it from
  // what is kept.
  void repaint() {
    held_ = false;
    terminal_.start_afresh(shown_.size());
    zobrilla::repaint(shown_, terminal_);
  }

 private:
  Display& terminal_;
  ShownCells shown_;
  bool held_ = false;
};

}  // namespace zobrilla
