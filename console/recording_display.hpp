// A display that keeps what it shows, so that it can be written again.
#pragma once
#include <optional>

#include "console/repaint.hpp"
#include "console/screen_state.hpp"
#include "console/shown_cells.hpp"
#include "platform/display.hpp"

namespace zobrilla {

// A display that remembers what it shows: every operation goes on to the terminal's
// display as it is, and the cells it leaves are kept, so that the whole display can be
// written again at any time, and the terminal's display may look them up.  Only a display
// that shows something needs it: without one (both standard streams redirected) nothing
// is kept.  The cursor is not its to record: the screen state has it.
class RecordingDisplay final : public Display {
 public:
  RecordingDisplay(Display& terminal, DisplaySize size) : terminal_(terminal), shown_(size) {
    if (has_room()) terminal_.look_up_shown_codes_in(&shown_);
  }
  ~RecordingDisplay() override { terminal_.look_up_shown_codes_in(nullptr); }
  RecordingDisplay(const RecordingDisplay&) = delete;
  RecordingDisplay& operator=(const RecordingDisplay&) = delete;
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
    if (!held_) terminal_.place_cursor(line, column);
  }
  void show_cursor(CursorShape shape) override {
    if (!held_) terminal_.show_cursor(shape);
  }
  void hide_cursor() override {
    if (!held_) terminal_.hide_cursor();
  }
  void flush() override { terminal_.flush(); }
  void give_back(int line, int column) override { terminal_.give_back(line, column); }
  void start_afresh(DisplaySize size) override { terminal_.start_afresh(size); }
  bool shows_anything() const override { return terminal_.shows_anything(); }

  const ShownCells& shown() const { return shown_; }

  // The terminal's content is lost: from here on the operations change only what is kept,
  // until repaint writes it all.
  void hold() { held_ = true; }
  // See ShownCells::resize; nothing is written.
  std::optional<int> resize(DisplaySize size, int lowest_kept_line) { return shown_.resize(size, lowest_kept_line); }
  void forget_lines_above() { shown_.forget_lines_above(); }
  // The terminal set up afresh at the size kept, and the whole display written on it from
  // what is kept, with the cursor of `screen`.
  void repaint(const ScreenState& screen) {
    held_ = false;
    terminal_.start_afresh(shown_.size());
    zobrilla::repaint(shown_, screen, terminal_);
  }

 private:
  Display& terminal_;
  ShownCells shown_;
  bool held_ = false;
};

}  // namespace zobrilla
