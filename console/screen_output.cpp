#include "console/screen_output.hpp"

namespace zobrilla {
namespace {

constexpr char bell_byte = 7;

// print_line on either side: a text that does not fit into what is left of a line already
// begun starts a new one.  W is the display's width also for a redirected stream.
template <class Side>
void print_on(Side& side, int width, TextView text) {
  const auto length = static_cast<long>(text.size());
  const int column = side.column();
  if (column > 1 && length > width - column + 1) side.line_end();
  side.write(text);
  side.line_end();
}

}  // namespace

ScreenOutput::ScreenOutput(ScreenState& state, Display& display, OutputChannel& standard_output)
    : state_(state),
      standard_output_(standard_output),
      text_area_(state, display),
      transcript_(state, standard_output) {}

// A change of the display's terminal is followed before the display is written, so that
// the text area has the terminal's size; the transcript has no part in it.
void ScreenOutput::clear_screen() {
  follow_display_changes();
  text_area_.clear();
}

void ScreenOutput::print_line(TextView text) {
  if (state_.output_redirected) return print_on(transcript_, state_.width, text);
  follow_display_changes();
  text_area_.hide_cursor();
  print_on(text_area_, state_.width, text);
}

void ScreenOutput::set_key_line(bool on) {
  follow_display_changes();
  text_area_.set_key_line(on);
}

void ScreenOutput::write(TextView text) {
  if (state_.output_redirected) return transcript_.write(text);
  follow_display_changes();
  text_area_.hide_cursor();
  text_area_.write(text);
}

void ScreenOutput::line_end() {
  if (state_.output_redirected) return transcript_.line_end();
  follow_display_changes();
  text_area_.line_end();
}

void ScreenOutput::ring_bell() { standard_output_.put(bell_byte); }

void ScreenOutput::flush() {
  text_area_.flush();
  standard_output_.flush();
}

}  // namespace zobrilla
