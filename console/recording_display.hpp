#pragma once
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

  void blank_all() override {
    shown_.blank_all();
    terminal_.blank_all();
  }
  void blank_columns(int line, int first_column, int count) override {
    shown_.blank_columns(line, first_column, count);
    terminal_.blank_columns(line, first_column, count);
  }
  void put_characters(int line, int column, std::string_view codes) override {
    shown_.put_characters(line, column, codes);
    terminal_.put_characters(line, column, codes);
  }
  void scroll_text_area_up() override {
    shown_.scroll_text_area_up();
    terminal_.scroll_text_area_up();
  }
  void place_cursor(int line, int column) override {
    shown_.place_cursor(line, column);
    terminal_.place_cursor(line, column);
  }
  void show_cursor(CursorShape shape) override {
    shown_.show_cursor(shape);
    terminal_.show_cursor(shape);
  }
  void hide_cursor() override {
    shown_.hide_cursor();
    terminal_.hide_cursor();
  }
  void flush() override { terminal_.flush(); }
  void give_back(int line, int column) override { terminal_.give_back(line, column); }

  const ShownCells& shown() const { return shown_; }
  // The whole display written again from what it showed.
  void repaint() { zobrilla::repaint(shown_, terminal_); }
  // See ShownCells::resize; nothing is written.
  int resize(DisplaySize size, int lowest_kept_line) { return shown_.resize(size, lowest_kept_line); }

 private:
  Display& terminal_;
  ShownCells shown_;
};

}  // namespace zobrilla
