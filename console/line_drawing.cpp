// Drawing an answer on the text area: redraws, scrolling it into view, the cursor after it.
#include "console/line_drawing.hpp"

#include <algorithm>

namespace zobrilla {
LineDrawing::LineDrawing(ScreenOutput& screen) : screen_(screen), area_(screen.text_area()), start_(area_.anchor()) {
  const DisplayFollower* follower = screen.display_follower();
  if (follower == nullptr) return;
  prompt_ = follower->shown_codes(start_.line, 1, start_.column - 1);
  prompt_.resize(static_cast<std::size_t>(start_.column - 1), ' ');
}

LineLayout LineDrawing::layout() const {
  const ScreenState& state = screen_.state();
  return {state.width, state.height - 1, area_.line_of(start_), start_.column};
}

// Where the display shows the text's end, the text is written on to its new end, the text
// area scrolling as it runs past its last line; else only as far as the last line.
void LineDrawing::redraw(TextView text, std::size_t from) {
  const LineLayout layout = this->layout();
  const std::size_t until = end_shown_ ? text.size() : std::min(text.size(), layout.visible_end());
  from = std::max(from, layout.first_visible_position());
  // Written on from below the text area's last line, the text area scrolls first, as it
  // would for any output that runs on past it.
  while (end_shown_ && from < until && this->layout().writing_place(from).line > layout.last_text_line) area_.scroll_up();
  if (from < until) {
    move_cursor_model_to(from);
    area_.write(text.substr(from, until - from));
  }
  blank_after(text);
}

// Nothing stands below the text on the text area: the text is the last thing written.
void LineDrawing::blank_after(TextView text) {
  const LineLayout layout = this->layout();
  end_shown_ = layout.shows_end_of(text.size());
  if (!end_shown_) return;
  const Cell end = layout.cell_of(text.size());
  if (end.line > layout.last_text_line) return;
  const int first_line = std::max(end.line, 1);
  area_.blank(first_line, end.line < 1 ? 1 : end.column, layout.width);
  for (int line = first_line + 1; line <= layout.last_text_line; ++line) area_.blank(line, 1, layout.width);
}

void LineDrawing::bring_into_view(TextView text, std::size_t position) {
  const int last_text_line = layout().last_text_line;
  const Cell cell = layout().cell_of(position);
  if (cell.line < 1 || (cell.line > last_text_line && !shows_end())) move_to(cell, text);
  // After a text that fills the text area's last line exactly, the cursor's cell is
  // below it: the text area scrolls to make room, as the next character would.
  for (int scrolls = 0; layout().cell_of(position).line > last_text_line && scrolls < last_text_line; ++scrolls) {
    move_cursor_model_to(position);
    area_.line_end();
  }
}

void LineDrawing::put_cursor_after(TextView text) {
  if (!shows_end()) move_to(layout().writing_place(text.size()), text);
  const Cell after = layout().writing_place(text.size());
  area_.place_cursor(after.line, after.column);
}

// A cell of the text outside the text area: the text area scrolls down or up until the
// cell's line is its first or last, and the text is shown anew where it stands then.  Down,
// the lines that went over the top come back above the text, as they stood above it.
void LineDrawing::move_to(Cell cell, TextView text) {
  const int last_text_line = layout().last_text_line;
  for (int line = cell.line; line < 1; ++line) area_.scroll_down();
  for (int line = cell.line; line > last_text_line; --line) area_.scroll_up();
  // What went over the top is kept only up to the largest size seen: the prompt is written
  // again where it comes back into view.
  const LineLayout layout = this->layout();
  if (layout.first_line >= 1) {
    const long room = (layout.last_text_line - layout.first_line + 1) * layout.width;
    area_.place_cursor(static_cast<int>(layout.first_line), 1);
    area_.write(TextView(prompt_).substr(0, static_cast<std::size_t>(std::min<long>(room, static_cast<long>(prompt_.size())))));
  }
  end_shown_ = false;
  redraw(text, 0);
}

// The start keeps its column after the prompt whatever the width: on a window narrower than
// the prompt, the prompt wraps as the text does, and a window wide again shows both on one
// line.  A start gone over the top comes back to the first line, the lines above it with it.
void LineDrawing::lay_out_again(TextView text) {
  for (long line = layout().first_line; line < 1; ++line) area_.scroll_down();
  const LineLayout layout = this->layout();
  const int first_line = static_cast<int>(layout.first_line);
  for (int line = first_line; line <= layout.last_text_line; ++line) area_.blank(line, 1, layout.width);
  area_.place_cursor(first_line, 1);
  area_.write(prompt_);
  end_shown_ = true;
  redraw(text, 0);
}

void LineDrawing::move_cursor_model_to(std::size_t position) {
  const LineLayout layout = this->layout();
  const Cell model{screen_.state().cursor_line, screen_.state().cursor_column};
  // The end of the line above is no place to write from when that line is out of view.
  const Cell target = layout.writing_place(position).line < 1 ? layout.cell_of(position) : layout.writing_place(position);
  if (model == target || model == layout.cell_of(position)) return;
  area_.place_cursor(target.line, target.column);
}

}  // namespace zobrilla
