// Screen output on the display: the line's fitting, the screen clear, the bell and the flush.
#include "console/screen_output.hpp"

namespace zobrilla {
namespace {

constexpr char bell_byte = 7;

}  // namespace

ScreenOutput::ScreenOutput(ScreenState& state, Display& display, OutputChannel& standard_output)
    : state_(state),
      standard_output_(standard_output),
      text_area_(state, display),
      transcript_(state, standard_output) {}

// A change of the display's terminal is followed before the display is written, so that
// the text area has the terminal's size; the transcript has no part in it.
void ScreenOutput::clear_display() {
  follow_display_changes();
  text_area_.clear();
}

void ScreenOutput::print_line_on_display(TextView text) {
  follow_display_changes();
  text_area_.hide_cursor();
  if (starts_new_line(text_area_.column(), state_.width, text.size())) text_area_.line_end();
  text_area_.write(text);
  text_area_.line_end();
}

void ScreenOutput::set_key_line(bool on) {
  follow_display_changes();
  text_area_.set_key_line(on);
}

void ScreenOutput::write_on_display(TextView text) {
  follow_display_changes();
  text_area_.hide_cursor();
  text_area_.write(text);
}

void ScreenOutput::ring_bell() { standard_output_.put(bell_byte); }

void ScreenOutput::flush() {
  text_area_.flush();
  standard_output_.flush();
}

}  // namespace zobrilla
