// The platform interface: everything the console services need of the system and the terminal.
#pragma once
#include "platform/break_checking.hpp"
#include "platform/byte_streams.hpp"
#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/display_watch.hpp"
#include "platform/output_channel.hpp"

namespace zobrilla {

struct ConsoleFlags {
  bool input_is_console = false;
  bool output_is_console = false;
};

// Everything the console services need of the operating system and the terminal.
class Platform {
 public:
  virtual ~Platform() = default;
  // False when the console cannot be made ready.
  virtual bool ready() = 0;
  virtual ConsoleFlags console_flags() = 0;
  // 80 x 25 when there is no display or its size is unknown.
  virtual DisplaySize display_size() = 0;
  virtual OutputChannel& standard_output() = 0;
  // The display: on standard output when that is a terminal, else on the controlling
  // terminal when standard input is one, else a display that shows nothing.  A display on
  // standard output writes through standard_output(), so the order of bytes holds.
  virtual Display& display() = 0;
  // What happens to the display's terminal while the program runs.
  virtual DisplayWatch& display_watch() = 0;
  virtual ByteSource& standard_input() = 0;
  virtual Clock& clock() = 0;
  virtual BreakChecking& break_checking() = 0;
};

}  // namespace zobrilla
