#include "console/screen_output.hpp"

#include <algorithm>
#include <string>

namespace zobrilla {
namespace {

constexpr int key_field_width = 8;
constexpr TextView stream_line_end_bytes = "\r\n";
constexpr char bell_byte = 7;

}  // namespace

ScreenOutput::ScreenOutput(ScreenState& state, Display& display, OutputChannel& standard_output)
    : state_(state), display_(display), standard_output_(standard_output) {
  // A text area needs at least one line above the bottom line.
  state_.width = std::max(state_.width, 1);
  state_.height = std::max(state_.height, 2);
  state_.cursor_line = std::clamp(state_.cursor_line, 1, state_.height - 1);
}

void ScreenOutput::clear_screen() {
  keep_cursor_hidden();
  display_.blank_all();
  if (state_.key_line_on) draw_key_numbers();
  state_.cursor_line = 1;
  state_.cursor_column = 1;
}

void ScreenOutput::print_line(TextView text) {
  const auto length = static_cast<long>(text.size());
  if (state_.output_redirected) {
    // W is the display's width also for a redirected stream.
    if (state_.stream_column > 1 && length > state_.width - state_.stream_column + 1) stream_line_end();
    write_to_stream(text);
    stream_line_end();
    return;
  }
  keep_cursor_hidden();
  // A text that does not fit into what is left of a line already begun starts a new one.
  if (state_.cursor_column > 1 && length > state_.width - state_.cursor_column + 1) display_line_end();
  display_characters(text);
  display_line_end();
}

void ScreenOutput::set_key_line(bool on) {
  state_.key_line_on = on;
  // The line editor calls this while it shows the cursor: the cursor must not be seen
  // travelling to the bottom line and back.
  const bool shown = cursor_shown_;
  keep_cursor_hidden();
  display_.blank_columns(state_.height, 1, state_.width);
  if (on) draw_key_numbers();
  if (shown) show_cursor(cursor_shape_);
}

void ScreenOutput::write_characters(TextView text) {
  if (state_.output_redirected) return write_to_stream(text);
  keep_cursor_hidden();
  display_characters(text);
}

void ScreenOutput::line_end() {
  if (state_.output_redirected) return stream_line_end();
  display_line_end();
}

void ScreenOutput::echo_characters(TextView text) { display_characters(text); }

void ScreenOutput::echo_line_end() { display_line_end(); }

void ScreenOutput::echo_blanks(int line, int first_column, int count) {
  if (line < 1 || line > state_.height - 1 || first_column < 1 || first_column > state_.width) return;
  count = std::min(count, state_.width - first_column + 1);
  if (count > 0) display_.blank_columns(line, first_column, count);
}

void ScreenOutput::place_cursor(int line, int column) {
  state_.cursor_line = std::clamp(line, 1, state_.height - 1);
  state_.cursor_column = std::clamp(column, 1, state_.width + 1);
  display_.place_cursor(state_.cursor_line, std::min(state_.cursor_column, state_.width));
}

void ScreenOutput::show_cursor(CursorShape shape) {
  display_.place_cursor(state_.cursor_line, std::min(state_.cursor_column, state_.width));
  display_.show_cursor(shape);
  cursor_shown_ = true;
  cursor_shape_ = shape;
}

void ScreenOutput::hide_cursor() {
  display_.hide_cursor();
  cursor_shown_ = false;
}

void ScreenOutput::write_to_stream(TextView bytes) {
  standard_output_.put(bytes);
  state_.stream_column += static_cast<int>(bytes.size());
}

void ScreenOutput::ring_bell() { standard_output_.put(bell_byte); }

void ScreenOutput::flush() {
  display_.flush();
  standard_output_.flush();
}

void ScreenOutput::display_characters(TextView text) {
  while (!text.empty()) {
    if (state_.cursor_column > state_.width) display_line_end();
    const auto room = static_cast<std::size_t>(state_.width - state_.cursor_column + 1);
    const TextView piece = text.substr(0, room);
    display_.put_characters(state_.cursor_line, state_.cursor_column, piece);
    state_.cursor_column += static_cast<int>(piece.size());
    text.remove_prefix(piece.size());
  }
}

void ScreenOutput::display_line_end() {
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

void ScreenOutput::stream_line_end() {
  standard_output_.put(stream_line_end_bytes);
  state_.stream_column = 1;
}

void ScreenOutput::keep_cursor_hidden() {
  if (cursor_shown_) hide_cursor();
}

void ScreenOutput::draw_key_numbers() {
  // W / 8 fields of 8 columns on a blank bottom line, each with the number of its function key.
  const int fields = state_.width / key_field_width;
  for (int field = 1; field <= fields; ++field) {
    display_.put_characters(state_.height, (field - 1) * key_field_width + 1, std::to_string(field));
  }
}

}  // namespace zobrilla
