// The text area and the bottom line: every write to the display goes through here.
#include "console/text_area.hpp"

#include <algorithm>
#include <string>

namespace zobrilla {
namespace {

constexpr int key_field_width = 8;

}  // namespace

TextArea::TextArea(ScreenState& state, Display& display) : state_(state), display_(display) {
  const DisplaySize size = usable_size({state_.width, state_.height});
  state_.width = size.width;
  state_.height = size.height;
  state_.cursor_line = std::clamp(state_.cursor_line, 1, state_.height - 1);
}

void TextArea::clear() {
  hide_cursor();
  display_.blank_all();
  if (state_.key_line_on) draw_key_numbers();
  state_.cursor_line = 1;
  state_.cursor_column = 1;
}

void TextArea::write(TextView text) {
  while (!text.empty()) {
    if (state_.cursor_column > state_.width) go_to_next_line();  // the text goes on: the terminal wraps
    const auto room = static_cast<std::size_t>(state_.width - state_.cursor_column + 1);
    const TextView piece = text.substr(0, room);
    display_.put_characters(state_.cursor_line, state_.cursor_column, piece);
    state_.cursor_column += static_cast<int>(piece.size());
    text.remove_prefix(piece.size());
  }
}

// A full line's end is the display's to know: the terminal's own wrap does not show in a log.
void TextArea::line_end() {
  const bool full = state_.cursor_column > state_.width;
  go_to_next_line();
  if (full) display_.end_full_line();
}

void TextArea::go_to_next_line() {
  const int last_text_line = state_.height - 1;
  if (state_.cursor_line >= last_text_line) {
    display_.scroll_text_area_up();
    ++scroll_count_;
    state_.cursor_line = last_text_line;
  } else {
    ++state_.cursor_line;
  }
  state_.cursor_column = 1;
}

void TextArea::scroll_up() {
  display_.scroll_text_area_up();
  ++scroll_count_;
}

void TextArea::scroll_down() {
  display_.scroll_text_area_down();
  --scroll_count_;
}

void TextArea::blank(int line, int first_column, int count) {
  if (line < 1 || line > state_.height - 1 || first_column < 1 || first_column > state_.width) return;
  count = std::min(count, state_.width - first_column + 1);
  if (count > 0) display_.blank_columns(line, first_column, count);
}

void TextArea::place_cursor(int line, int column) {
  state_.cursor_line = std::clamp(line, 1, state_.height - 1);
  state_.cursor_column = std::clamp(column, 1, state_.width + 1);
  display_.place_cursor(state_.cursor_line, std::min(state_.cursor_column, state_.width));
}

void TextArea::show_cursor(CursorShape shape) {
  display_.place_cursor(state_.cursor_line, std::min(state_.cursor_column, state_.width));
  display_.show_cursor(shape);
  state_.cursor_shown = true;
  state_.cursor_shape = shape;
}

void TextArea::hide_cursor() {
  if (!state_.cursor_shown) return;
  display_.hide_cursor();
  state_.cursor_shown = false;
}

void TextArea::set_key_line(bool on) {
  state_.key_line_on = on;
  // The line editor calls this while it shows the cursor: the cursor must not be seen
  // travelling to the bottom line and back.
  const bool shown = state_.cursor_shown;
  hide_cursor();
  display_.blank_columns(state_.height, 1, state_.width);
  if (on) draw_key_numbers();
  if (shown) show_cursor(state_.cursor_shape);
}

void TextArea::follow_resize(DisplaySize size, int dropped) {
  size = usable_size(size);
  state_.width = size.width;
  state_.height = size.height;
  scroll_count_ += dropped;  // as if the text area had scrolled that often, or back
  state_.cursor_line = std::clamp(state_.cursor_line - dropped, 1, state_.height - 1);
  // Its line is cut at the new width, so the cursor stands after what the line still shows;
  // an answer being edited keeps its own place in the text and puts the cursor there.
  state_.cursor_column = std::min(state_.cursor_column, state_.width + 1);
  if (state_.key_line_on) draw_key_numbers();
}

void TextArea::flush() { display_.flush(); }

void TextArea::give_back() {
  display_.give_back(state_.cursor_line, state_.cursor_column);
  display_.flush();
}

void TextArea::draw_key_numbers() {
  // W / 8 fields of 8 columns on a blank bottom line, each with the number of its function key.
  const int fields = state_.width / key_field_width;
  for (int field = 1; field <= fields; ++field) {
    display_.put_characters(state_.height, (field - 1) * key_field_width + 1, std::to_string(field));
  }
}

}  // namespace zobrilla
