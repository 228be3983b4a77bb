#include "platform/posix_platform.hpp"

#include <csignal>
#include <unistd.h>

#include "platform/display_choice.hpp"

namespace zobrilla {
namespace {

ConsoleFlags examine_streams() {
  return {.input_is_console = ::isatty(STDIN_FILENO) == 1, .output_is_console = ::isatty(STDOUT_FILENO) == 1};
}

}  // namespace

PosixPlatform::PosixPlatform()
    : flags_(examine_streams()),
      output_sink_(STDOUT_FILENO),
      standard_output_(output_sink_),
      standard_input_(STDIN_FILENO),
      terminal_mode_(flags_.input_is_console ? STDIN_FILENO : -1) {
  // A closed pipe on standard output is a refused write, not the end of the program.
  std::signal(SIGPIPE, SIG_IGN);
  display_ = choose_display(flags_.input_is_console, flags_.output_is_console, standard_output_);
}

}  // namespace zobrilla
