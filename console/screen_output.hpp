// Screen output: what the program writes, on the display or into the transcript.
#pragma once
#include "console/display_follower.hpp"
#include "console/screen_state.hpp"
#include "console/text.hpp"
#include "console/text_area.hpp"
#include "console/transcript.hpp"
#include "platform/display.hpp"
#include "platform/output_channel.hpp"

namespace zobrilla {

// What the program writes, at the one cursor that screen output, line input and the line
// editor share: on the display's text area, or into the transcript when standard output
// is redirected (the display then shows only the line editor's echo).
class ScreenOutput {
 public:
  ScreenOutput(ScreenState& state, Display& display, OutputChannel& standard_output);

  // A display that shows nothing has nothing to clear.
  void clear_screen() {
    if (!text_area_.shows_anything()) return;
    clear_display();
  }
  void print_line(TextView text) {
    if (transcript_.taking_output()) return transcript_.print_line(text);
    print_line_on_display(text);
  }
  void set_key_line(bool on);

  // The characters of print_line without its fitting and line end, and the line end alone:
  // the prompts and messages of line input and of the ends.
  void write(TextView text) {
    if (transcript_.taking_output()) return transcript_.write(text);
    write_on_display(text);
  }
  void line_end() {
    if (transcript_.taking_output()) return transcript_.line_end();
    end_echo_line();
  }
  // Enter: a redirected standard output takes the whole answer once, with its line end.
  void end_transcript_line_with(TextView answer) {
    if (transcript_.taking_output()) transcript_.end_line_with(answer);
  }
  // The line end on the display after the echo of an answer, wherever output goes.
  void end_echo_line() {
    follow_display_changes();
    text_area_.line_end();
  }
  // The bell goes to standard output whatever it is connected to.
  void ring_bell();
  // Writes out all pending output, to the display and standard output; called before the
  // program waits, so that nothing is held back while the user looks at the screen.
  void flush();

  // What keeps the display true when its terminal changes; none when nothing is shown.
  void follow_display_with(DisplayFollower* follower) { follower_ = follower; }
  DisplayFollower* display_follower() { return follower_; }
  // A change of the display's terminal that has come is followed now: before anything is
  // written to the display, so that nothing is written at the old size.
  void follow_display_changes() {
    if (follower_ != nullptr) follower_->before_write();
  }

  // Standard output is redirected: the program's lines go into the transcript.
  bool output_redirected() const { return transcript_.taking_output(); }
  void redirect_output(bool redirected) { transcript_.take_output(redirected); }

  TextArea& text_area() { return text_area_; }
  Transcript& transcript() { return transcript_; }
  const ScreenState& state() const { return state_; }

 private:
  void clear_display();
  void print_line_on_display(TextView text);
  void write_on_display(TextView text);

  ScreenState& state_;
  OutputChannel& standard_output_;
  TextArea text_area_;
  Transcript transcript_;
  DisplayFollower* follower_ = nullptr;
};

}  // namespace zobrilla
