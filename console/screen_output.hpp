#pragma once
#include "console/text.hpp"
#include "platform/display.hpp"
#include "platform/output_channel.hpp"

namespace zobrilla {

// The state of the display and of a redirected standard output, one for the run.
struct ScreenState {
  int width = 80;
  int height = 25;
  int cursor_line = 1;    // 1 to height - 1 while output is written
  int cursor_column = 1;  // 1 to width + 1; width + 1: the line is full
  bool output_redirected = false;
  int stream_column = 1;  // 1 + characters written to standard output since its last line end
  bool key_line_on = false;
};

// Writes at the one cursor that screen output, line input and the line editor share.  The
// text area is lines 1 to H - 1; the bottom line H stays outside it and never scrolls.
class ScreenOutput {
 public:
  ScreenOutput(ScreenState& state, Display& display, OutputChannel& standard_output);

  void clear_screen();
  void print_line(TextView text);
  void set_key_line(bool on);

  // The characters of print_line without its fitting and line end: on the display at the
  // cursor, or into standard output when it is redirected.
  void write_characters(TextView text);
  // A line end where print_line makes it: on the display, or CR LF into standard output.
  void line_end();

  // The line editor's echo: always on the display, with the same wrap and scroll rules.
  void echo_characters(TextView text);
  void echo_line_end();
  // Blanks columns of a line of the text area on the display; the cursor does not move.
  void echo_blanks(int line, int first_column, int count);
  // Puts the cursor (the model and the display's) at a place of the text area; a column of
  // width + 1 stands for a full line.
  void place_cursor(int line, int column);
  void show_cursor(CursorShape shape);
  void hide_cursor();

  // Bytes straight into standard output, whatever it is connected to (the bell, the
  // transcript of an answer).  Counted in stream_column.
  void write_to_stream(TextView bytes);
  void ring_bell();

  // Hands all pending output to the display and standard output.
  void flush();

  const ScreenState& state() const { return state_; }
  // How often the text area has scrolled so far: a text shown on the display moves up
  // one line with each scroll.
  long scroll_count() const { return scroll_count_; }

 private:
  void display_characters(TextView text);
  void display_line_end();
  void stream_line_end();
  void keep_cursor_hidden();
  void draw_key_numbers();

  ScreenState& state_;
  Display& display_;
  OutputChannel& standard_output_;
  long scroll_count_ = 0;
  bool cursor_shown_ = true;  // as the terminal has it when the program starts
  CursorShape cursor_shape_ = CursorShape::underline;
};

}  // namespace zobrilla
