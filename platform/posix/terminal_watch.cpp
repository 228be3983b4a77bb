// The watch on the display's terminal, fed by the signals.
#include "platform/posix/terminal_watch.hpp"

#include "platform/posix/display_choice.hpp"
#include "platform/posix/signals.hpp"

namespace zobrilla {

bool TerminalWatch::changed() const { return terminal_ >= 0 && signals::display_events_pending(); }

DisplayChange TerminalWatch::take() {
  if (terminal_ < 0) return {};
  const signals::DisplayEvents events = signals::take_display_events();
  // The size is asked for at each take, resized or not.
  return {.resized = events.resized, .lost = events.continued, .size = terminal_size(terminal_)};
}

}  // namespace zobrilla
