// What keeps the display true when its terminal changes size or is given back after a stop.
#pragma once
#include <chrono>

#include "console/recording_display.hpp"
#include "console/text.hpp"
#include "console/text_area.hpp"
#include "platform/clock.hpp"
#include "platform/display_watch.hpp"

namespace zobrilla {

// An answer the line editor shows, which is laid out again when the display changes size.
class ShownAnswer {
 public:
  virtual ~ShownAnswer() = default;
  // The line the answer begins on; less than 1 once it has gone over the top.
  virtual long first_line() const = 0;
  // The text area has its new size: the answer is shown again under the new width, the
  // cursor at the same place in the text.
  virtual void lay_out_again() = 0;
};

// Keeps the display true when its terminal changes under it.  After a resize the text area
// takes the new size, what it showed is kept as far as it fits (the cursor's line and the
// lines above it in view), the function-key line and the answer being edited are laid out
// again; after a continue the shell's leftovers are painted over.  Either way the whole
// display is written again from what it showed, at the next flush, as the difference
// against a terminal of unknown content.
class DisplayFollower {
 public:
  // Resizes that follow one another closer than this are one: a window dragged to a new size
  // sends a signal for every step.
  static constexpr std::chrono::milliseconds resize_settling{30};
  // A storm of resizes that goes on and on is followed at least this often.
  static constexpr int longest_settling_steps = 10;

  DisplayFollower(TextArea& area, RecordingDisplay& shown, DisplayWatch& watch, Clock& clock)
      : area_(area), shown_(shown), watch_(watch), clock_(clock) {}

  // Before output is written: whatever has happened is followed first.
  void before_write() {
    if (watch_.changed()) follow(watch_.take());
  }
  // While the program waits for a key: resizes coming in a storm settle first, and what is
  // written goes to the terminal before the wait goes on.
  void in_wait();

  // The answer the line editor shows while it edits one; none between answers.
  void show_answer(ShownAnswer* answer) { answer_ = answer; }
  // Codes the display shows on a line of the text area.
  TextView shown_codes(int line, int first_column, int count) const;

 private:
  DisplayChange settled(DisplayChange change);
  void follow(const DisplayChange& change);
  void resize(DisplaySize size);

  TextArea& area_;
  RecordingDisplay& shown_;
  DisplayWatch& watch_;
  Clock& clock_;
  ShownAnswer* answer_ = nullptr;
};

}  // namespace zobrilla
