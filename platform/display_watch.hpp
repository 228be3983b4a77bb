// The watch on the display's terminal: resizes, stops and continues.
#pragma once
#include "platform/display.hpp"

namespace zobrilla {

// What has happened to the terminal that shows the display since the program last looked.
struct DisplayChange {
  // Its window was resized, or said to be: the display is laid out and written again
  // even when the size is the one it had.
  bool resized = false;
  // The program went on after a stop: the shell may have written over the screen.
  bool lost = false;
  // The terminal's size now; 80 x 25 when it reports none or one too small for a text area.
  DisplaySize size{};
};

// Tells the console when the terminal under the display changes.  The change is only
// noted when it happens; the console follows it at its next write, or while it waits for
// a key (a wait for the keyboard's terminal ends when a change comes).
class DisplayWatch {
 public:
  virtual ~DisplayWatch() = default;
  // True when something has happened since the last take.  Cheap: looked at for every write.
  virtual bool changed() const = 0;
  // What has happened since the last take.
  virtual DisplayChange take() = 0;
};

}  // namespace zobrilla
