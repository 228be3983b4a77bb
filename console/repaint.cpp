// Writing the whole display again from the cells it shows.
#include "console/repaint.hpp"

#include <algorithm>

namespace zobrilla {
namespace {

// Blanks between two runs on a line are written as blanks when there are no more than this
// many: a move of the cursor over them costs as much.
constexpr int joined_gap = 3;

// The first column from `column` on that is not blank; past the line when none is.
int next_shown(const ShownCells& shown, int line, int column) {
  while (column <= shown.size().width && shown.is_blank(line, column)) ++column;
  return column;
}

// The column after the run that starts at `first`, gaps of up to joined_gap blanks taken in.
int run_end(const ShownCells& shown, int line, int first) {
  const int width = shown.size().width;
  int end = first;
  while (end <= width) {
    while (end <= width && !shown.is_blank(line, end)) ++end;
    const int next = next_shown(shown, line, end);
    if (next > width || next - end > joined_gap) break;
    end = next;
  }
  return end;
}

void repaint_line(const ShownCells& shown, Display& display, int line) {
  for (int first = next_shown(shown, line, 1); first <= shown.size().width;) {
    const int end = run_end(shown, line, first);
    display.put_characters(line, first, shown.codes(line, first, end - first));
    first = next_shown(shown, line, end);
  }
}

}  // namespace

void repaint(const ShownCells& shown, const ScreenState& screen, Display& display) {
  display.hide_cursor();
  display.blank_all();
  for (int line = 1; line <= shown.size().height; ++line) repaint_line(shown, display, line);
  display.place_cursor(screen.cursor_line, std::min(screen.cursor_column, shown.size().width));
  if (screen.cursor_shown) display.show_cursor(screen.cursor_shape);
}

}  // namespace zobrilla
