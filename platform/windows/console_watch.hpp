// The console window under the display, watched for a change of its size.
#pragma once
#include <windows.h>

#include "platform/display_watch.hpp"

namespace zobrilla {

// The size of the console's window (not of its buffer, which may be taller): what VT
// sequences address; 80 x 25 when it reports none, or one too small for a text area.
DisplaySize console_window_size(HANDLE output);

// A resize of the console arrives among its input events; the keys that read them note it
// here.  The console never stops the program, so nothing is ever lost from its screen.
class ConsoleWatch final : public DisplayWatch {
 public:
  // `output`: the console screen the display writes to; none when there is no display.
  explicit ConsoleWatch(HANDLE output = nullptr) : output_(output) {}
  bool changed() const override { return resized_; }
  DisplayChange take() override;

  void note_resize() { resized_ = output_ != nullptr; }

 private:
  HANDLE output_;
  bool resized_ = false;
};

}  // namespace zobrilla
