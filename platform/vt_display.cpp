// The VT display: the display operations as control sequences for the terminal.
#include "platform/vt_display.hpp"

#include <algorithm>
#include <string>

#include "platform/glyphs.hpp"
#include "platform/vt_sequences.hpp"

namespace zobrilla {
namespace {

using vt::Sequence;

// A move along one line by control codes alone, from `from` to `to`.
Sequence horizontal_move(int from, int to) {
  Sequence sequence;
  if (to == from) return sequence;
  if (to == 1) return sequence.put(vt::carriage_return);
  if (to == from - 1) return sequence.put(vt::backspace);
  if (to > from) return vt::cursor_forward(to - from);
  return vt::cursor_back(from - to);
}

// Line ends that cost more bytes than a cursor address never win: a few at most.
constexpr int longest_line_end_move = 4;

void take_if_shorter(Sequence& best, const Sequence& candidate) {
  if (candidate.size() < best.size()) best = candidate;
}

}  // namespace

VtDisplay::VtDisplay(OutputChannel& terminal, DisplaySize size, bool line_feed_returns)
    : out_(terminal), size_(usable_size(size)), line_feed_returns_(line_feed_returns) {}

void VtDisplay::set_up() {
  if (used_) return;
  used_ = true;
  vt::set_text_area_region(out_, size_.height);
  line_ = column_ = 0;
  wrap_pending_ = false;
  vt::set_light_grey_on_black(out_);
  note_hand_over();
}

// Along `line` from `from` to `to`: by control codes, or to the right by writing again the
// characters the cursor passes over, which the display shows already.
Sequence VtDisplay::move_along(int line, int from, int to) const {
  Sequence best = horizontal_move(from, to);
  if (shown_ == nullptr || to <= from || to - from >= static_cast<int>(best.size())) return best;
  // Fewer characters than a move's bytes, of at most three bytes each: they fit a Sequence.
  Sequence written;
  for (const char code : shown_->codes(line, from, to - from)) written.put(glyph_for(static_cast<unsigned char>(code)));
  take_if_shorter(best, written);
  return best;
}

void VtDisplay::move_to(int line, int column) {
  if (!wrap_pending_ && line == line_ && column == column_) return;
  Sequence best = vt::cursor_position(line, column);
  if (line_ != 0) {
    // After the last column the terminal holds a wrap that emulators treat differently; a
    // carriage return ends it in all of them, and the cheap moves are safe again from column 1.
    Sequence start;
    if (wrap_pending_) start.put(vt::carriage_return);
    const int from = wrap_pending_ ? 1 : column_;
    if (line == line_) take_if_shorter(best, Sequence(start).put(move_along(line, from, column).view()));
    if (line != line_ && in_text_area(line) && in_text_area(line_)) {
      const Sequence vertical = line > line_ ? vt::cursor_down(line - line_) : vt::cursor_up(line_ - line);
      take_if_shorter(best, Sequence(start).put(vertical.view()).put(move_along(line, from, column).view()));
      // Down to a line start as lines are ended, by a line end for each line, where that
      // costs no more: a terminal that drops the sequences, or a log, then shows every line
      // on a line of its own.  Both lines lie in the text area, so these line feeds never
      // scroll.  The first reaches the terminal after a carriage return, which ends a
      // pending wrap.
      if (line > line_ && line - line_ <= longest_line_end_move) {
        Sequence ends;
        for (int step = line_; step < line; ++step) ends.put(line_feed_returns_ ? vt::line_feed : vt::next_line_start);
        ends.put(move_along(line, 1, column).view());
        if (ends.size() < best.size() || (column == 1 && ends.size() == best.size())) best = ends;
      }
    }
  }
  out_.put(best.view());
  line_ = line;
  column_ = column;
  wrap_pending_ = false;
}

void VtDisplay::put_glyphs(std::string_view codes) {
  const bool plain = std::all_of(codes.begin(), codes.end(),
                                 [](char code) { return shown_as_itself(static_cast<unsigned char>(code)); });
  if (plain) return out_.put(codes);
  for (const char code : codes) out_.put(glyph_for(static_cast<unsigned char>(code)));
}

void VtDisplay::put_in_last_cell(char code) {
  // A character in the bottom right cell would scroll the whole screen on a terminal that
  // wraps at once; without autowrap none does.
  move_to(size_.height, size_.width);
  vt::autowrap_off(out_);
  put_glyphs(std::string_view(&code, 1));
  vt::autowrap_on(out_);
  wrap_pending_ = true;
}

void VtDisplay::blank_all() {
  set_up();
  vt::erase_display(out_);
}

void VtDisplay::blank_columns(int line, int first_column, int count) {
  if (line < 1 || line > size_.height || first_column < 1 || first_column > size_.width) return;
  count = std::min(count, size_.width - first_column + 1);
  if (count <= 0) return;
  set_up();
  if (first_column + count - 1 == size_.width) {
    move_to(line, first_column);
    return vt::erase_to_line_end(out_);
  }
  // Terminals of the VT100's set have no erase of a few cells: blanks are written over them.
  put_characters(line, first_column, std::string(static_cast<std::size_t>(count), ' '));
}

void VtDisplay::put_characters(int line, int column, std::string_view codes) {
  if (codes.empty() || line < 1 || line > size_.height || column < 1 || column > size_.width) return;
  codes = codes.substr(0, static_cast<std::size_t>(size_.width - column + 1));
  set_up();
  const int last_column = column + static_cast<int>(codes.size()) - 1;
  const bool reaches_last_cell = line == size_.height && last_column == size_.width;
  const char last_code = codes.back();
  if (reaches_last_cell) codes.remove_suffix(1);
  if (!codes.empty()) {
    if (wraps_onto(line, column)) {
      line_ = line;
      column_ = 1;
      wrap_pending_ = false;
    } else {
      move_to(line, column);
    }
    put_glyphs(codes);
    column_ += static_cast<int>(codes.size());
    if (column_ > size_.width) {
      column_ = size_.width;
      wrap_pending_ = true;
    }
  }
  if (reaches_last_cell) put_in_last_cell(last_code);
}

// Characters that go on at the start of the next line from a full one inside the text area
// need no move: the terminal's own wrap takes them there, whether it held the wrap or
// wrapped at once, and no line of the text area scrolls.
bool VtDisplay::wraps_onto(int line, int column) const {
  return wrap_pending_ && line_ != 0 && column == 1 && line == line_ + 1 && in_text_area(line) && in_text_area(line_);
}

void VtDisplay::scroll_text_area_up() {
  set_up();
  if (!vt::text_area_scrolls_in_region(size_.height)) {
    move_to(1, 1);
    return vt::erase_to_line_end(out_);
  }
  const int last_text_line = size_.height - 1;
  // A line feed that returns as well needs the cursor on the right line only.
  const bool returns_from_here = line_feed_returns_ && !wrap_pending_ && line_ == last_text_line;
  if (!returns_from_here) move_to(last_text_line, 1);
  out_.put(vt::line_feed);
  column_ = 1;
}

// A reverse index on the text area's first line.
void VtDisplay::scroll_text_area_down() {
  set_up();
  move_to(1, 1);
  if (!vt::text_area_scrolls_in_region(size_.height)) return vt::erase_to_line_end(out_);
  out_.put(vt::reverse_index);
}

void VtDisplay::place_cursor(int line, int column) {
  set_up();
  move_to(std::clamp(line, 1, size_.height), std::clamp(column, 1, size_.width));
}

void VtDisplay::show_cursor(CursorShape shape) {
  set_up();
  if (cursor_shape_ != shape) vt::set_cursor_style(out_, vt::cursor_style_of(shape));
  cursor_shape_ = shape;
  if (cursor_visible_ != true) vt::show_cursor(out_);
  cursor_visible_ = true;
  note_hand_over();
}

void VtDisplay::hide_cursor() {
  set_up();
  if (cursor_visible_ != false) vt::hide_cursor(out_);
  cursor_visible_ = false;
  note_hand_over();
}

void VtDisplay::give_back(int line, int column) {
  if (!used_) return;
  vt::reset_scrolling_region(out_);
  line_ = column_ = 0;
  vt::reset_colours(out_);
  if (cursor_shape_) vt::set_cursor_style(out_, vt::default_cursor_style);
  cursor_shape_.reset();
  // A full line leaves the cursor at the start of the next one, where the next character
  // would have gone.
  if (column > size_.width) {
    line = std::min(line + 1, size_.height);
    column = 1;
  }
  move_to(std::clamp(line, 1, size_.height), std::clamp(column, 1, size_.width));
  if (cursor_visible_ != true) vt::show_cursor(out_);
  cursor_visible_ = true;
  used_ = false;
  note_hand_over();
}

void VtDisplay::start_afresh(DisplaySize size) {
  size_ = usable_size(size);
  used_ = false;
  line_ = column_ = 0;
  wrap_pending_ = false;
  cursor_visible_.reset();
  cursor_shape_.reset();
  note_hand_over();
}

void VtDisplay::look_up_shown_codes_in(const ShownCodes* shown) { shown_ = shown; }

void VtDisplay::note_hand_over() { hand_over_.note(used_, cursor_shape_); }

}  // namespace zobrilla
