// The display drawn by difference: what it should show, what the terminal has been sent, one writer.
#pragma once
#include <optional>

#include "console/screen_state.hpp"
#include "console/sent_cells.hpp"
#include "console/shown_cells.hpp"
#include "platform/display.hpp"

namespace zobrilla {

// The display drawn by difference.  Every operation changes the record of what the display
// should show; at each flush one writer sends the terminal the difference between that record
// and the record of what the terminal has been sent: the cells that changed, an erase where
// the rest of a line is blank, the cursor where and as the screen state has it.  A scroll of
// the text area stays the terminal's own scroll, applied to both records once what stands
// on its lines has gone out, and a clear the terminal's own erase, so that the lines reach
// the terminal in the order they were written.  After the terminal has lost its content the
// difference is the whole display, against a blank terminal set up afresh.  Only a display
// that shows something needs it: without one (both standard streams redirected) nothing is
// kept.
class RecordingDisplay final : public Display {
 public:
  RecordingDisplay(Display& terminal, DisplaySize size, const ScreenState& screen);
  ~RecordingDisplay() override { terminal_.look_up_shown_codes_in(nullptr); }
  RecordingDisplay(const RecordingDisplay&) = delete;
  RecordingDisplay& operator=(const RecordingDisplay&) = delete;
  // False when there was no memory for the cells.
  bool has_room() const { return shown_.has_room() && sent_.has_room(); }

  void blank_all() override;
  void blank_columns(int line, int first_column, int count) override {
    used_ = true;
    shown_.blank_columns(line, first_column, count);
  }
  void put_characters(int line, int column, std::string_view codes) override {
    used_ = true;
    shown_.put_characters(line, column, codes);
  }
  void scroll_text_area_up() override;
  // Only the record moves: the difference writes what the lines show then.
  void scroll_text_area_down() override {
    used_ = true;
    shown_.scroll_text_area_down();
  }
  // The cursor is the screen state's: the difference takes it from there.
  void place_cursor(int, int) override {}
  // The line end is sent at once, as the cursor of the screen state now stands after it.
  void end_full_line() override { present(); }
  void show_cursor(CursorShape) override {}
  void hide_cursor() override {}
  void flush() override;
  void give_back(int line, int column) override;
  void start_afresh(DisplaySize) override { sent_.forget(); }
  bool shows_anything() const override { return terminal_.shows_anything(); }

  const ShownCells& shown() const { return shown_; }

  // See ShownCells::resize; nothing is written.  Nothing changes without the memory for it.
  std::optional<int> resize(DisplaySize size, int lowest_kept_line);
  // The terminal has lost its content: the whole display is written on it afresh, with the
  // cursor of the screen state.
  void repaint() {
    sent_.forget();
    present();
  }

 private:
  void present();
  void set_terminal_up_afresh();
  bool line_differs(int line) const;
  void send_line_difference(int line);
  void erase_rest_of_line(int line, int first_column);
  void place_cursor_as_screen_has_it(long target);
  // A cell counted in reading order; column width + 1 is the start of the next line.
  long index_of(int line, int column) const {
    return static_cast<long>(line - 1) * shown_.size().width + column - 1;
  }

  Display& terminal_;
  const ScreenState& screen_;
  ShownCells shown_;
  SentCells sent_;
  // Nothing is written to a terminal that the program has not used yet.
  bool used_ = false;
  // Where the terminal's cursor stands, in reading order; -1 when that is not known.
  long sent_cursor_ = -1;
  // It stands after the last column of its line, in the terminal's wrap.
  bool sent_cursor_wraps_ = false;
};

}  // namespace zobrilla
