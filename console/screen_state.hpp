// ScreenState: the display's size, the cursor and the key line, shared by all output.
#pragma once
#include <cstddef>

#include "platform/display.hpp"

namespace zobrilla {

// The state of the display, one for the run: shared by screen output, line input and the
// line editor, which all write at the one cursor.  It is the one record of the cursor: its
// place, whether it is shown and in which shape.  The text area alone changes it; the writer
// of the display's difference asks it where and how to show the cursor at each flush.  Its width
// fits a redirected standard output too, whose own column the transcript keeps.
struct ScreenState {
  int width = 80;
  int height = 25;
  int cursor_line = 1;    // 1 to height - 1 while output is written
  int cursor_column = 1;  // 1 to width + 1; width + 1: the line is full
  bool cursor_shown = true;  // as the terminal has it when the program starts
  CursorShape cursor_shape = CursorShape::underline;
  bool key_line_on = false;
};

// print_line's fitting: a text that does not fit into what is left of a line already begun
// starts a new one.  W is the display's width also for a redirected stream.
constexpr bool starts_new_line(int column, int width, std::size_t length) {
  return column > 1 && static_cast<long>(length) > width - column + 1;
}

}  // namespace zobrilla
