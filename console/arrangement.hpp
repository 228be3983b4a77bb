// The arrangement of a run: which standard streams are the console, and whether a display is shown.
#pragma once
#include "platform/platform.hpp"

namespace zobrilla {

// Decided once, where the run's parts are made, and read by the parts that work differently
// for it.
struct Arrangement {
  bool input_redirected = true;   // standard input is not the console
  bool output_redirected = true;  // standard output is not the console
  // The display shows something: the echo of a typed line can be seen on it.
  bool display_shown = false;

  Arrangement() = default;
  Arrangement(ConsoleFlags flags, bool display_shown)
      : input_redirected(!flags.input_is_console),
        output_redirected(!flags.output_is_console),
        display_shown(display_shown) {}
};

}  // namespace zobrilla
