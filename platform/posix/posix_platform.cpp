// The POSIX platform: its parts made and put together.
#include "platform/posix/posix_platform.hpp"

#include <new>
#include <unistd.h>

#include "platform/posix/display_choice.hpp"
#include "platform/posix/signals.hpp"

namespace zobrilla {
namespace {

ConsoleFlags examine_streams() {
  return {.input_is_console = ::isatty(STDIN_FILENO) == 1, .output_is_console = ::isatty(STDOUT_FILENO) == 1};
}

}  // namespace

// flags_ is declared first in the class, so it is set before the members here that read it.
PosixPlatform::PosixPlatform()
    : flags_(examine_streams()),
      output_sink_(STDOUT_FILENO),
      standard_output_(output_sink_),
      standard_input_(STDIN_FILENO, flags_.input_is_console ? FileDescriptorSource::Breaks::as_interrupt_code
                                                            : FileDescriptorSource::Breaks::interrupt_the_read),
      terminal_mode_(flags_.input_is_console ? STDIN_FILENO : -1, flags_.output_is_console ? STDOUT_FILENO : -1,
                     &standard_input_) {
  try {
    display_ = choose_display(flags_.input_is_console, flags_.output_is_console, standard_output_);
  } catch (const std::bad_alloc&) {
    // display_ keeps its null display, so ready() gives false, and watch_ stays at -1.
    return;  // the console cannot be made ready
  }
  signals::set_display_terminal(display_.terminal, display_.hand_over);
  terminal_mode_.write_requests_to(display_.terminal);
  watch_ = TerminalWatch(display_.terminal);
  if (display_.terminal >= 0) standard_input_.end_waits_for_display_changes();
}

// The handlers must not write what the display no longer holds.
PosixPlatform::~PosixPlatform() { signals::set_display_terminal(-1, nullptr); }

}  // namespace zobrilla
