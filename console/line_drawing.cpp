// Drawing an answer on the text area: redraws, scrolling it into view, the cursor after it.
#include "console/line_drawing.hpp"

#include <algorithm>

namespace zobrilla {
namespace {

constexpr TextView blanks = "   ";

}  // namespace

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
  const bool shows_end = layout.shows_end_of(shown_length_);
  const std::size_t shown_until = shows_end ? shown_length_ : std::min(shown_length_, layout.visible_end());
  const std::size_t until = shows_end ? text.size() : std::min(text.size(), layout.visible_end());
  from = std::max(from, layout.first_visible_position());
  if (from < until) {
    move_cursor_model_to(from);
    area_.write(text.substr(from, until - from));
  }
  if (shown_until > text.size()) blank(std::max(from, text.size()), shown_until);
  shown_length_ = text.size();
}

// Blanks the columns of the positions from `from` up to `to`, one display line at a time.
void LineDrawing::blank(std::size_t from, std::size_t to) {
  const auto width = static_cast<std::size_t>(screen_.state().width);
  while (from < to) {
    const Cell cell = layout().cell_of(from);
    const std::size_t on_line = std::min(to - from, width - static_cast<std::size_t>(cell.column) + 1);
    if (on_line <= short_blank_run) {
      move_cursor_model_to(from);
      area_.write(blanks.substr(0, on_line));
    } else {
      area_.blank(cell.line, cell.column, static_cast<int>(on_line));
    }
    from += on_line;
  }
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

// A cell of the text outside the text area: the text moves down or up until the cell's
// line is the text area's first or last, and is shown anew.
void LineDrawing::move_to(Cell cell, TextView text) {
  const int last_text_line = layout().last_text_line;
  start_.line += cell.line < 1 ? 1 - cell.line : last_text_line - cell.line;
  show_whole(text);
}

// Every line of the text area holds a part of the text (or what stands before it on its
// first line): each is written whole.
void LineDrawing::show_whole(TextView text) {
  area_.hide_cursor();
  for (int line = 1; line <= layout().last_text_line; ++line) show_text_line(line, text);
  shown_length_ = text.size();
}

// A line of the text area as `text` would stand on it: what stands before the text on its
// first line, the text's characters on that line, blanks after them.
void LineDrawing::show_text_line(int line, TextView text) {
  const LineLayout layout = this->layout();
  const long width = layout.width;
  const long line_start = (line - layout.first_line) * width;  // counted from the start of the first line
  const long line_end = line_start + width;
  const long text_start = start_.column - 1;
  const long text_end = text_start + static_cast<long>(text.size());
  if (line_start < 0) return;  // above the text's first line: not the text's
  long index = line_start;
  const auto put = [&](TextView codes, long first) {
    index = std::max(index, first);
    const long count = std::min(line_end, first + static_cast<long>(codes.size())) - index;
    if (count <= 0) return;
    area_.place_cursor(line, static_cast<int>(index - line_start + 1));
    area_.write(codes.substr(static_cast<std::size_t>(index - first), static_cast<std::size_t>(count)));
    index += count;
  };
  if (index < text_start) put(TextView(prompt_).substr(0, static_cast<std::size_t>(text_start)), 0);
  if (index < text_end) put(text, text_start);
  if (index < line_end) area_.blank(line, static_cast<int>(index - line_start + 1), static_cast<int>(line_end - index));
}

// The start keeps its column after the prompt whatever the width: on a window narrower than
// the prompt, the prompt wraps as the text does, and a window wide again shows both on one
// line.  A start gone over the top comes back to the first line, which the text took up whole.
void LineDrawing::lay_out_again(TextView text) {
  const long first_line = layout().first_line;
  if (first_line < 1) start_.line += static_cast<int>(1 - first_line);
  for (int line = static_cast<int>(layout().first_line); line <= layout().last_text_line; ++line) {
    show_text_line(line, {});
  }
  shown_length_ = 0;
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
